// The first screen of every page load: finds or asks for the data folder, has
// the data layer open and verify the database there (which marks the
// interface ready) and remembers the folder in data_path.txt.
import { ErrorView, ReadyView, SelectView, StatusView } from './setupViews';
import { useDataFolderSetup, type DataFolderSetupProps } from './useDataFolderSetup';

export default function DataFolderSetup(props: DataFolderSetupProps) {
  const { state, dbPath, recovered, recoverySource, error, ...steps } = useDataFolderSetup(props);

  switch (state) {
    case 'checking':
      return <StatusView text="Buscando base de datos…" />;
    case 'opening':
      return <StatusView text="Abriendo base de datos…" />;
    case 'verifying':
      return <StatusView text="Verificando conexión…" dbPath={dbPath} />;
    case 'selecting':
      return <SelectView onPick={steps.pick} onDocuments={steps.takeDocuments} />;
    case 'error':
      return <ErrorView error={error} onChooseAnother={steps.chooseAnother} />;
    case 'ready':
      return (
        <ReadyView
          dbPath={dbPath}
          recovered={recovered}
          recoverySource={recoverySource}
          onContinue={recovered ? props.onReady : undefined}
        />
      );
  }
}
