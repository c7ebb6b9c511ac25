// Builds the A4 sheet of the HTML preview: one white page that grows with
// its content, the blocks in layout order, the background and legal terms.
import type { ReactNode } from 'react';
import { buildPlaceholderContext } from '../placeholders';
import type { RenderClient, RenderCompany, RenderDocument, RenderTemplate } from '../renderInput';
import { resolveDocumentTemplate, type ResolvedBlock } from '../resolveConfig';
import { blockContent } from './sheetBlocks';
import { fill, fontStack, type Sheet } from './sheetContext';

export interface SheetInput {
  doc?: RenderDocument | null;
  client?: RenderClient | null;
  settings?: RenderCompany | null;
  template?: RenderTemplate | null;
}

const FIT: Record<string, 'cover' | 'contain'> = { cover: 'cover', contain: 'contain' };

function placedBlock(s: Sheet, block: ResolvedBlock, key: string) {
  const content = blockContent(s, block);
  if (block.positioning !== 'absolute') {
    return (
      <div className="tpl-block" key={key}>
        {content}
      </div>
    );
  }
  // A coordinate of 0 leaves the block where the flow would put it on that axis.
  const { x = 0, y = 0, w } = block.coords ?? {};
  return (
    <div
      className="tpl-block tpl-block--absolute"
      key={key}
      style={{ left: x ? `${x}mm` : undefined, top: y ? `${y}mm` : undefined, width: w ? `${w}mm` : '100%' }}
    >
      {content}
    </div>
  );
}

/** The sheet's elements; null when there is no document or template to draw. Throws on a drawing error. */
export function drawSheet({ doc, client, settings, template }: SheetInput): ReactNode {
  if (!doc || !template) return null;
  const company = settings ?? {};
  const { config } = resolveDocumentTemplate(template);
  const s: Sheet = {
    config,
    template,
    doc,
    client: client ?? {},
    company,
    context: buildPlaceholderContext(doc, client ?? {}, company),
  };
  const { design, footer } = config;
  const { image, mode, opacity } = design.background;
  const legalTerms = company.legalTerms ?? '';

  return (
    <div
      className="tpl-sheet"
      style={{
        fontFamily: fontStack(design.font),
        color: design.textColor,
        fontSize: `${design.fontSizeBase}pt`,
      }}
    >
      {image && (
        <img
          className="tpl-sheet__background"
          src={image}
          alt=""
          style={{ objectFit: FIT[mode] ?? 'fill', opacity }}
        />
      )}
      <div className="tpl-sheet__area">
        {config.layout.length === 0 ? (
          <div className="tpl-sheet__empty">Sin Bloques Definidos</div>
        ) : (
          config.layout.map((block, i) => placedBlock(s, block, `${block.id}-${i}`))
        )}
      </div>
      {legalTerms && footer.showLegalTerms && (
        <div className="tpl-sheet__legal tpl-pre">{fill(s, legalTerms)}</div>
      )}
    </div>
  );
}
