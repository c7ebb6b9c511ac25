// The first step: the source, the entity and file mode of a CSV import, the files, and the analysis.
import { Loader2, Search } from 'lucide-react';
import { Button } from '../../kit';
import type { ImportWizard } from '../useImportWizard';
import { ENTITIES, isDocumentEntity, LINES_FILE_ACCEPT, MAIN_FILE_ACCEPT } from '../wizardRules';
import { FileZone } from './FileZone';

const choice = (active: boolean) => `import-choice${active ? ' import-choice--active' : ''}`;

export function FileStep({ wizard }: { wizard: ImportWizard }) {
  const w = wizard;
  return (
    <div className="import-step">
      <div className="import-switch" role="group">
        <button
          type="button"
          className={choice(w.source === 'backup')}
          onClick={() => w.chooseSource('backup')}
        >
          Backup / Copia
        </button>
        <button type="button" className={choice(w.source === 'csv')} onClick={() => w.chooseSource('csv')}>
          Archivo CSV
        </button>
      </div>

      {w.source === 'csv' && (
        <div className="import-entities">
          <span className="import-label">Entidad</span>
          <div className="import-entities__list">
            {ENTITIES.map((entity) => (
              <button
                key={entity}
                type="button"
                className={choice(w.entity === entity)}
                onClick={() => w.setEntity(entity)}
              >
                {entity.toUpperCase()}
              </button>
            ))}
          </div>
          {isDocumentEntity(w.entity) && (
            <div className="import-mode">
              <span className="import-label">Modo de Archivo</span>
              <div className="import-switch">
                <button
                  type="button"
                  className={choice(w.fileMode === 'single')}
                  onClick={() => w.setFileMode('single')}
                >
                  Archivo Único (Repetido)
                </button>
                <button
                  type="button"
                  className={choice(w.fileMode === 'dual')}
                  onClick={() => w.setFileMode('dual')}
                >
                  Cabecera + Líneas
                </button>
              </div>
            </div>
          )}
        </div>
      )}

      <FileZone
        file={w.mainFile}
        emptyText="Selecciona o arrastra el archivo"
        accept={MAIN_FILE_ACCEPT}
        onFile={w.setMainFile}
        testId="import-main-file"
      />
      {w.source === 'csv' && w.fileMode === 'dual' && isDocumentEntity(w.entity) && (
        <FileZone
          small
          file={w.linesFile}
          emptyText="Subir archivo de LÍNEAS"
          accept={LINES_FILE_ACCEPT}
          onFile={w.setLinesFile}
          testId="import-lines-file"
        />
      )}

      <Button className="import-wide" disabled={!w.mainFile || w.analysing} onClick={() => void w.analyse()}>
        {w.analysing ? <Loader2 size={18} className="import-spin" /> : <Search size={18} />}
        {w.analysing ? 'Analizando...' : 'Analizar Archivo'}
      </Button>
    </div>
  );
}
