import { useCallback, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { inboxApi } from '../data/api';
import { newId } from '../data/uuid';
import { showToast } from '../kit';
import type { Contact, ContactType } from '../data/records';
import { newThreadFor } from './contactRules';

/** Where the conversations live: the communications screen. */
export const MESSAGES_PATH = '/inbox';

/**
 * "Enviar Mensaje": finds the contact's thread or writes a new one, then
 * leaves for the messages screen. One opening at a time, so a double press
 * cannot write two threads for one contact.
 */
export function useOpenThread(kind: ContactType) {
  const navigate = useNavigate();
  const running = useRef(false);
  const [busy, setBusy] = useState(false);

  const openThread = useCallback(
    async (contact: Contact) => {
      if (running.current) return;
      running.current = true;
      setBusy(true);
      let ready = false;
      try {
        // Threads that cannot be read are never taken for none: a second thread would be written.
        const existing = await inboxApi.threads.getByPartyOrThrow(contact.id);
        if (!existing) await inboxApi.threads.upsert(newThreadFor(contact, newId(), Date.now(), kind));
        ready = true;
      } catch (e) {
        console.error('[contacts] opening the thread failed:', e);
        showToast('Error al iniciar conversación', 'error');
      } finally {
        running.current = false;
        setBusy(false);
      }
      if (ready) navigate(MESSAGES_PATH);
    },
    [kind, navigate],
  );

  return { openThread, busy };
}
