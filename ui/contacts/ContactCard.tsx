import { Copy, Mail, MapPin, MessageSquare, Pencil, Phone, Trash2 } from 'lucide-react';
import { Badge, IconButton, RecordCard } from '../kit';
import type { Contact } from '../data/records';
import { avatarLetter, type KindLabels } from './contactRules';

export interface ContactCardProps {
  contact: Contact;
  labels: KindLabels;
  messageBusy: boolean;
  onMessage: () => void;
  onDuplicate: () => void;
  onEdit: () => void;
  onDelete: () => void;
}

export function ContactCard({
  contact,
  labels,
  messageBusy,
  onMessage,
  onDuplicate,
  onEdit,
  onDelete,
}: ContactCardProps) {
  const name = contact.name ?? '';
  const email = contact.email ?? '';
  const phone = contact.phone ?? '';
  const address = contact.address ?? '';
  const nif = contact.nif ?? '';
  return (
    <RecordCard
      data-testid="contact-card"
      mark={
        <div className={`ct-avatar ct-avatar--${labels.color}`} aria-hidden="true">
          {avatarLetter(contact)}
        </div>
      }
      name={name}
      tag={<Badge color={labels.color}>{labels.singular}</Badge>}
      foot={<span className="ct-chip-mono">{nif || 'Sin NIF'}</span>}
      actions={
        <>
          <IconButton tone="green" label="Enviar Mensaje" onClick={onMessage} disabled={messageBusy}>
            <MessageSquare size={16} aria-hidden="true" />
          </IconButton>
          <IconButton label="Duplicar" onClick={onDuplicate}>
            <Copy size={16} aria-hidden="true" />
          </IconButton>
          <IconButton tone="blue" label="Editar" onClick={onEdit}>
            <Pencil size={16} aria-hidden="true" />
          </IconButton>
          <IconButton tone="red" label="Eliminar" onClick={onDelete}>
            <Trash2 size={16} aria-hidden="true" />
          </IconButton>
        </>
      }
    >
      <div className="ct-lines">
        {email && (
          <div className="ct-line">
            <Mail size={14} aria-hidden="true" />
            <span className="selectable">{email}</span>
          </div>
        )}
        {phone && (
          <div className="ct-line">
            <Phone size={14} aria-hidden="true" />
            <span className="selectable">{phone}</span>
          </div>
        )}
        {address && (
          <div className="ct-line">
            <MapPin size={14} aria-hidden="true" />
            <span>{`${address}, ${contact.city ?? ''}`}</span>
          </div>
        )}
      </div>
    </RecordCard>
  );
}
