// The header of the HTML sheet: company half (logo or trade name, company
// lines) and title half (title, slogan, number, dates).
import { companyLines, companyLogo, companyText } from '../companyInfo';
import { formatDisplayDate } from '../../kit/formats';
import { textOf } from '../formats';
import type { Sheet } from './sheetContext';

function logoHeight(size: string): number {
  if (size === 'S') return 30;
  if (size === 'L') return 80;
  return 50;
}

export function headerBlock(s: Sheet) {
  const { design, header } = s.config;
  const alignment =
    design.headerAlignment === 'center' || design.headerAlignment === 'right'
      ? design.headerAlignment
      : 'left';
  const logo = header.showLogo ? companyLogo(s.company) : undefined;
  const companyName = companyText(s.company, 'companyName');
  const title = header.customTitle ?? (s.template.type === 'invoice' ? 'FACTURA' : 'PRESUPUESTO');
  const dueDate = s.doc.dueDate ? formatDisplayDate(s.doc.dueDate) : '';
  const companyAlign = alignment === 'left' ? 'left' : alignment === 'right' ? 'right' : 'center';
  const titleAlign = alignment === 'left' ? 'right' : alignment === 'right' ? 'left' : 'center';

  const companyHalf = (
    <div className="tpl-header__half" style={{ textAlign: companyAlign }} key="company">
      {logo ? (
        <img
          className="tpl-header__logo"
          src={logo}
          alt="Logo"
          style={{ height: logoHeight(design.logoSize) }}
        />
      ) : !header.showLogo && companyName ? (
        <h1 className="tpl-header__name" style={{ color: design.primaryColor }}>
          {companyName}
        </h1>
      ) : null}
      {header.showCompanyDetails && (
        <div className="tpl-header__details">
          {companyLines(s.company, 'preview').map((line, i) => (
            <div key={i}>{line}</div>
          ))}
        </div>
      )}
    </div>
  );

  const titleHalf = (
    <div
      className={alignment === 'center' ? 'tpl-header__half tpl-header__half--below' : 'tpl-header__half'}
      style={{ textAlign: titleAlign }}
      key="title"
    >
      <h1 className="tpl-header__title" style={{ color: design.primaryColor }}>
        {title}
      </h1>
      {header.slogan && <div className="tpl-header__slogan">{header.slogan}</div>}
      <div className="tpl-header__meta">
        <div>
          <strong>Nº:</strong> {textOf(s.doc.number)}
        </div>
        <div>
          <strong>Fecha:</strong> {formatDisplayDate(s.doc.date)}
        </div>
        {dueDate && (
          <div>
            <strong>Vencimiento:</strong> {dueDate}
          </div>
        )}
      </div>
    </div>
  );

  return (
    <div className={alignment === 'center' ? 'tpl-header tpl-header--stacked' : 'tpl-header'}>
      {alignment === 'right' ? [titleHalf, companyHalf] : [companyHalf, titleHalf]}
    </div>
  );
}
