// The blocks of the HTML sheet other than the header. Every record and
// template text is written as React text (never as markup); colours reach
// styles only as validated hex texts.
import { companyText } from '../companyInfo';
import { toAmount } from '../../kit/formats';
import { lineNet, plainNumber, textOf } from '../formats';
import type { ResolvedBlock } from '../resolveConfig';
import type { RenderLine } from '../renderInput';
import { headerBlock } from './headerBlock';
import { fill, money, type Sheet } from './sheetContext';

function joined(values: unknown[], separator: string): string {
  return values
    .map(textOf)
    .filter((v) => v !== '')
    .join(separator);
}

function clientBlock(s: Sheet) {
  const group = s.config.client;
  const c = s.client;
  return (
    <div className="tpl-client" style={{ borderLeftColor: s.config.design.secondaryColor }}>
      <div className="tpl-client__label" style={{ color: s.config.design.secondaryColor }}>
        {group.label}
      </div>
      <div className="tpl-client__name">{textOf(c.name)}</div>
      {group.showVat && <div>{textOf(c.nif)}</div>}
      {group.showAddress && (
        <>
          <div>{textOf(c.address)}</div>
          <div>{joined([c.zip, c.city], ' ')}</div>
          <div>{joined([c.province, c.country], ' ')}</div>
        </>
      )}
    </div>
  );
}

function documentLines(s: Sheet): RenderLine[] {
  return Array.isArray(s.doc.lines) ? s.doc.lines.filter((l) => l && typeof l === 'object') : [];
}

function linesBlock(s: Sheet) {
  const cols = s.config.columns;
  const quantity = (line: RenderLine) => {
    const unit = cols.unit ? textOf(line.unit) : '';
    return unit ? `${plainNumber(line.quantity)} ${unit}` : plainNumber(line.quantity);
  };
  return (
    <table className="tpl-lines">
      <thead>
        {/* The secondary colour at 12.5 % strength: its hex text with the alpha digits 20. */}
        <tr style={{ backgroundColor: `${s.config.design.secondaryColor}20` }}>
          <th className="tpl-lines__text">Descripción</th>
          {cols.quantity && <th>Cant.</th>}
          {cols.price && <th>Precio</th>}
          {cols.discount && <th>Dto.</th>}
          {cols.vat && <th>IVA</th>}
          {cols.total && <th>Total</th>}
        </tr>
      </thead>
      <tbody>
        {documentLines(s).map((line, i) => (
          <tr key={typeof line.id === 'string' ? line.id : i}>
            <td className="tpl-lines__text tpl-lines__description">{textOf(line.description)}</td>
            {cols.quantity && <td>{quantity(line)}</td>}
            {cols.price && <td>{money(s, line.price)}</td>}
            {cols.discount && (
              <td>{toAmount(line.discountPct) ? `${plainNumber(line.discountPct)}%` : '-'}</td>
            )}
            {cols.vat && <td>{`${plainNumber(line.vatPct)}%`}</td>}
            {cols.total && <td>{money(s, lineNet(line))}</td>}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function totalsBlock(s: Sheet) {
  const { totals, design } = s.config;
  const retention = toAmount(s.doc.retentionTotal);
  return (
    <div className="tpl-totals">
      {totals.showSubtotal && (
        <div className="tpl-totals__row">
          <span>{totals.labels.subtotal}</span>
          <span>{money(s, s.doc.baseTotal)}</span>
        </div>
      )}
      {totals.showVatBreakdown && (
        <div className="tpl-totals__row tpl-totals__row--small">
          <span>{totals.labels.vat}</span>
          <span>{money(s, s.doc.vatTotal)}</span>
        </div>
      )}
      {retention > 0 && (
        <div className="tpl-totals__row tpl-totals__row--retention">
          <span>Retención IRPF</span>
          <span>-{money(s, retention)}</span>
        </div>
      )}
      {totals.showTotal && (
        <div className="tpl-totals__row tpl-totals__row--grand" style={{ color: design.primaryColor }}>
          <span>{totals.labels.total}</span>
          <span>{money(s, s.doc.grandTotal)}</span>
        </div>
      )}
    </div>
  );
}

function footerBlock(s: Sheet) {
  const { footer } = s.config;
  const iban = companyText(s.company, 'iban');
  const swift = companyText(s.company, 'swift');
  const notes = textOf(s.doc.notes) || textOf(s.template.defaultNotes);
  return (
    <div className="tpl-footer">
      {footer.showBankDetails && iban && (
        <div className="tpl-footer__bank">
          <strong>Datos de Pago:</strong>
          <div>{joined([companyText(s.company, 'bankName'), iban], ' - ')}</div>
          {swift && <div>BIC/SWIFT: {swift}</div>}
        </div>
      )}
      {notes && (
        <div className="tpl-footer__notes">
          <strong>Notas:</strong> <span className="tpl-pre">{fill(s, notes)}</span>
        </div>
      )}
      {footer.thanksMessage && <div className="tpl-footer__thanks">{fill(s, footer.thanksMessage)}</div>}
      {footer.terms && <div className="tpl-footer__terms tpl-pre">{fill(s, footer.terms)}</div>}
      {footer.showSignature && (
        <div className="tpl-footer__signature">
          <div className="tpl-footer__signature-line" />
          Firma y Sello
        </div>
      )}
    </div>
  );
}

const TEXT_SIZES: Record<string, number> = { xl: 1.5, lg: 1.25, sm: 0.875 };

function textBlock(s: Sheet, block: ResolvedBlock) {
  const { styles } = block;
  const { design } = s.config;
  const color =
    styles.color === 'primary'
      ? design.primaryColor
      : styles.color === 'secondary'
        ? design.secondaryColor
        : design.textColor;
  const align = styles.align === 'center' || styles.align === 'right' ? styles.align : 'left';
  return (
    <div
      className="tpl-pre"
      style={{
        textAlign: align,
        fontWeight: styles.bold ? 700 : 400,
        fontSize: `${TEXT_SIZES[styles.fontSize ?? ''] ?? 1}em`,
        color,
      }}
    >
      {fill(s, block.content)}
    </div>
  );
}

const SEPARATOR_HEIGHTS: Record<string, number> = { lg: 40, sm: 10 };

function separatorBlock(block: ResolvedBlock) {
  return (
    <div className="tpl-separator" style={{ height: SEPARATOR_HEIGHTS[block.styles.height ?? ''] ?? 20 }}>
      {block.styles.line && <div className="tpl-separator__rule" />}
    </div>
  );
}

function pageBreakBlock() {
  return (
    <div className="tpl-pagebreak">
      <span>SALTO DE PÁGINA (SOLO PDF)</span>
    </div>
  );
}

/** The content of one block, or null for a type that draws nothing. */
export function blockContent(s: Sheet, block: ResolvedBlock) {
  switch (block.type) {
    case 'header':
      return headerBlock(s);
    case 'client':
      return clientBlock(s);
    case 'lines':
      return linesBlock(s);
    case 'totals':
      return totalsBlock(s);
    case 'footer':
      return footerBlock(s);
    case 'text':
      return textBlock(s, block);
    case 'separator':
      return separatorBlock(block);
    case 'pagebreak':
      return pageBreakBlock();
    default:
      return null;
  }
}
