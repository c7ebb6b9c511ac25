// The inbox's list: only the rows in and near the view are drawn, each with
// its channel, contact, status, texts, date and the actions it allows.
import { CheckCircle, Clock, Edit2, ExternalLink, Mail, MessageCircle, Trash2 } from 'lucide-react';
import { memo } from 'react';
import { Badge, IconButton, formatCommunicationDate, useWindowedRows } from '../../kit';
import { type Communication, type InboxContact, type InboxRow } from './communications';
import { communicationStatusBadge } from './inboxMessage';
import { mailAddress } from './messageLinks';

export interface RowActions {
  open: (c: Communication, contact: InboxContact | undefined) => void;
  sent: (c: Communication) => void;
  edit: (c: Communication) => void;
  remove: (c: Communication) => void;
}

/** A row's height before it is measured: name, subject, content and date lines. */
const ROW_HEIGHT = 110;

/**
 * The list draws only the rows in and near the view, so thousands of
 * communications show at once and a search redraws a handful of rows; each
 * row tells screen readers its place in the list.
 */
export const CommunicationList = memo(function CommunicationList({
  rows,
  actions,
}: {
  rows: readonly InboxRow[];
  actions: RowActions;
}) {
  const windowed = useWindowedRows<HTMLUListElement>({ count: rows.length, estimatedRowHeight: ROW_HEIGHT });
  return (
    <ul
      ref={windowed.listRef}
      className="msg-list"
      onFocus={windowed.onFocus}
      onBlur={windowed.onBlur}
      style={{ paddingBottom: windowed.after }}
    >
      {windowed.rows.map(({ index, spaceBefore }) => (
        <CommunicationRow
          key={index}
          index={index}
          count={rows.length}
          spaceBefore={spaceBefore}
          measure={windowed.measure}
          row={rows[index]}
          actions={actions}
        />
      ))}
    </ul>
  );
});

function CommunicationRow({
  index,
  count,
  spaceBefore,
  measure,
  row: { communication: c, contact },
  actions,
}: {
  index: number;
  count: number;
  spaceBefore: number;
  measure: (node: HTMLElement | null) => void;
  row: InboxRow;
  actions: RowActions;
}) {
  const isEmail = c.type === 'email';
  const badge = communicationStatusBadge(c.status);
  const address = isEmail ? mailAddress(contact?.email) : contact?.phone;
  const buttons: { label: string; Icon: typeof Mail; tone: 'blue' | 'green' | 'red'; run: () => void }[] = [];
  if (c.status !== 'sent') {
    buttons.push({
      label: 'Abrir en app',
      Icon: ExternalLink,
      tone: 'blue',
      run: () => actions.open(c, contact),
    });
    buttons.push({
      label: 'Marcar como enviado',
      Icon: CheckCircle,
      tone: 'green',
      run: () => actions.sent(c),
    });
  }
  buttons.push({ label: 'Editar', Icon: Edit2, tone: 'blue', run: () => actions.edit(c) });
  buttons.push({ label: 'Eliminar', Icon: Trash2, tone: 'red', run: () => actions.remove(c) });

  return (
    <li
      ref={measure}
      data-index={index}
      aria-setsize={count}
      aria-posinset={index + 1}
      className={index === count - 1 ? 'msg-row msg-row--last' : 'msg-row'}
      style={spaceBefore > 0 ? { marginTop: spaceBefore } : undefined}
      data-testid="communication-row"
    >
      <span
        className={
          isEmail ? 'msg-row__channel msg-row__channel--email' : 'msg-row__channel msg-row__channel--whatsapp'
        }
      >
        {isEmail ? <Mail size={18} aria-label="Email" /> : <MessageCircle size={18} aria-label="WhatsApp" />}
      </span>
      <div className="msg-row__main">
        <div className="msg-row__top">
          <strong>{contact?.name ?? '—'}</strong>
          <Badge color={badge.color}>{badge.label}</Badge>
          {address && <span className="msg-row__address">{address}</span>}
        </div>
        {isEmail && c.subject && <p className="msg-row__subject">{c.subject}</p>}
        <p className="msg-row__content">{c.content}</p>
        <span className="msg-row__date">
          <Clock size={12} aria-hidden="true" />
          {formatCommunicationDate(c.date)}
        </span>
      </div>
      <div className="msg-row__actions">
        {buttons.map(({ label, Icon, tone, run }) => (
          <IconButton key={label} tone={tone} label={label} onClick={run}>
            <Icon size={16} aria-hidden="true" />
          </IconButton>
        ))}
      </div>
    </li>
  );
}
