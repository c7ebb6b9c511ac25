// The editor header's two send buttons.
import { Mail, MessageCircle } from 'lucide-react';
import { IconButton } from '../../kit';
import type { SendChannel } from './inboxRecords';

export function SendButtons({
  disabled,
  onSend,
}: {
  disabled: boolean;
  onSend: (channel: SendChannel) => void;
}) {
  return (
    <>
      <IconButton tone="blue" label="Enviar por Email" disabled={disabled} onClick={() => onSend('email')}>
        <Mail size={18} aria-hidden="true" />
      </IconButton>
      <IconButton
        tone="green"
        label="Enviar por WhatsApp"
        disabled={disabled}
        onClick={() => onSend('whatsapp')}
      >
        <MessageCircle size={18} aria-hidden="true" />
      </IconButton>
    </>
  );
}
