import { Mail, Phone } from 'lucide-react';
import { useId, useState } from 'react';
import { Button, Input, Modal, Select } from '../../kit';
import {
  messageForChannel,
  type Communication,
  type CommunicationChannel,
  type InboxContact,
  type InboxSettings,
} from './communications';
import { mailAddress } from './messageLinks';

export interface CommunicationDraft {
  record: Communication;
  isNew: boolean;
}

function ContactLine({ contact, channel }: { contact: InboxContact; channel: CommunicationChannel }) {
  const address = channel === 'email' ? mailAddress(contact.email) : contact.phone;
  const Icon = channel === 'email' ? Mail : Phone;
  if (!address) {
    return (
      <span className="msg-contact-line msg-contact-line--missing" role="alert">
        {channel === 'email' ? '⚠ Este contacto no tiene email' : '⚠ Este contacto no tiene teléfono'}
      </span>
    );
  }
  return (
    <span className="msg-contact-line">
      <Icon size={14} aria-hidden="true" />
      {address}
    </span>
  );
}

/** The compose and edit dialog of one communication. */
export function CommunicationDialog({
  draft,
  contacts,
  settings,
  onClose,
  onSave,
}: {
  draft: CommunicationDraft;
  contacts: readonly InboxContact[];
  settings: InboxSettings | null | undefined;
  onClose: () => void;
  onSave: (record: Communication) => Promise<void>;
}) {
  const [record, setRecord] = useState<Communication>(draft.record);
  const [busy, setBusy] = useState(false);
  const messageId = useId();
  const contact = contacts.find((c) => c.id === record.contactId);
  const isWhatsApp = record.type === 'whatsapp';
  const template = settings?.whatsappInvoiceTemplate;

  function changeChannel(channel: CommunicationChannel) {
    setRecord((r) => ({ ...r, type: channel, content: messageForChannel(channel, settings) }));
  }

  async function save() {
    if (busy) return;
    setBusy(true);
    try {
      await onSave(record);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal
      isOpen
      onClose={onClose}
      title={draft.isNew ? 'Nueva Comunicación' : 'Editar Comunicación'}
      maxWidth={768}
    >
      <form
        className="msg-dialog"
        onSubmit={(e) => {
          e.preventDefault();
          void save();
        }}
      >
        <div className="msg-dialog__row">
          <Select
            label="Canal"
            value={record.type}
            onChange={(e) => changeChannel(e.target.value as CommunicationChannel)}
            options={[
              { value: 'email', label: '📧 Email' },
              { value: 'whatsapp', label: '💬 WhatsApp' },
            ]}
          />
          <Select
            label="Contacto"
            value={record.contactId}
            onChange={(e) => setRecord((r) => ({ ...r, contactId: e.target.value }))}
          >
            <option value="">Seleccionar...</option>
            {contacts.map((c) => (
              <option key={c.id} value={c.id}>
                {`${c.name ?? ''} (${c.type === 'client' ? 'Cliente' : 'Prov'})`}
              </option>
            ))}
          </Select>
        </div>
        {contact && <ContactLine contact={contact} channel={record.type} />}
        {!isWhatsApp && (
          <Input
            label="Asunto"
            placeholder="Ej: Factura pendiente #123"
            value={record.subject}
            onChange={(e) => setRecord((r) => ({ ...r, subject: e.target.value }))}
          />
        )}
        <div className="kit-field">
          <div className="msg-message-head">
            <label className="kit-field__label" htmlFor={messageId}>
              Mensaje
            </label>
            {isWhatsApp && template && (
              <button
                type="button"
                className="msg-link-btn"
                onClick={() => setRecord((r) => ({ ...r, content: template }))}
              >
                Usar plantilla
              </button>
            )}
          </div>
          <textarea
            id={messageId}
            className="msg-message"
            placeholder={isWhatsApp ? 'Hola {{nombre}}, ...' : 'Escribe tu mensaje aquí...'}
            value={record.content}
            onChange={(e) => setRecord((r) => ({ ...r, content: e.target.value }))}
          />
          {isWhatsApp && (
            <span className="msg-prop__hint">
              {'Variables: '}
              <code>{'{{nombre}} {{empresa}}'}</code>
            </span>
          )}
        </div>
        <div className="msg-dialog__buttons">
          <Button variant="secondary" onClick={onClose}>
            Cancelar
          </Button>
          <Button type="submit" disabled={busy}>
            {draft.isNew ? 'Crear borrador' : 'Guardar cambios'}
          </Button>
        </div>
      </form>
    </Modal>
  );
}
