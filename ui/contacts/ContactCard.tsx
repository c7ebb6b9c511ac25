import { Copy, Mail, MapPin, MessageSquare, Pencil, Phone, Trash2 } from 'lucide-react';
import { Badge, Card, IconButton, text } from '../kit';
import { avatarLetter, type KindLabels } from './contactRules';
import type { Contact } from './types';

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
  const name = text(contact.name);
  const email = text(contact.email);
  const phone = text(contact.phone);
  const address = text(contact.address);
  const nif = text(contact.nif);
  return (
    <Card className="ct-card" data-testid="contact-card">
      <div className="ct-card__head">
        <div className={`ct-avatar ct-avatar--${labels.color}`} aria-hidden="true">
          {avatarLetter(contact)}
        </div>
        <div className="ct-card__heading">
          <h3 className="ct-card__name" title={name}>
            {name}
          </h3>
          <Badge color={labels.color}>{labels.singular}</Badge>
        </div>
      </div>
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
            <span>{`${address}, ${text(contact.city)}`}</span>
          </div>
        )}
      </div>
      <div className="ct-card__foot">
        <span className="ct-chip-mono">{nif || 'Sin NIF'}</span>
      </div>
      <div className="ct-actions">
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
      </div>
    </Card>
  );
}
