// The editor's send actions: one at a time with the other editor actions,
// each reported in a toast, and the editor closed once a send went out.
import { useNavigate } from 'react-router';
import type { Contact } from '../../data/records';
import { showToast } from '../../kit';
import type { Document, DocumentKind } from '../types';
import { communicationsPath, type SendChannel } from './inboxRecords';
import { SEND_FAILED, sendDocument } from './sendDocument';

interface SendContext {
  kind: DocumentKind;
  form: Document;
  clients: readonly Contact[];
  onClose: () => void;
  /** The editor's runner, so a send never overlaps a save or another send. */
  run: (name: string, action: () => Promise<void>) => Promise<void>;
}

export function useSendDocument({ kind, form, clients, onClose, run }: SendContext) {
  const navigate = useNavigate();

  return (channel: SendChannel) =>
    run(`send-${channel}`, async () => {
      let outcome;
      try {
        outcome = await sendDocument(channel, kind, form, clients);
      } catch (e) {
        console.error('[Brenvaldo] send failed:', e);
        showToast(SEND_FAILED, 'error');
        return;
      }
      switch (outcome.kind) {
        case 'stopped':
          if (outcome.toast) showToast(outcome.toast.message, outcome.toast.type);
          return;
        case 'whatsapp-opened':
          showToast('Abriendo WhatsApp...');
          onClose();
          return;
        case 'email-prepared':
          navigate(communicationsPath(outcome.threadId, outcome.messageId));
          onClose();
      }
    });
}
