// The start of the interface: create the data adapter (within ten seconds)
// and draw the root gate; any failure on that short path leaves the fatal-error
// card. Opening the database is the set-up screen's work, not the boot's.
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import { initAdapter } from '../data/registry';
import { errorText } from '../data/errors';
import { showFatalError } from './fatalError';
import RootGate from './RootGate';
import { APP_VERSION } from '../kit/version';

export const ADAPTER_TIMEOUT_MS = 10_000;

function makeBootId(): string {
  return Math.random().toString(36).substring(7);
}

function withTimeout<T>(work: Promise<T>, ms: number, message: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(message)), ms);
  });
  return Promise.race([work, timeout]).finally(() => clearTimeout(timer));
}

export async function boot(): Promise<void> {
  const id = makeBootId();
  const tag = `[Brenvaldo] [${id}]`;
  console.log(`[Brenvaldo] 🚀 Boot init — ID:${id} — v${APP_VERSION}`);

  try {
    console.log(`${tag} Initializing adapter...`);
    await withTimeout(initAdapter(), ADAPTER_TIMEOUT_MS, 'initAdapter timeout (10s)');
    console.log(`${tag} Adapter initialized!`);
  } catch (e) {
    const message = errorText(e);
    console.error(`${tag} Boot failed at initAdapter:`, message);
    showFatalError('Error al inicializar el adaptador de datos: ' + message);
    return;
  }

  const rootElement = document.getElementById('root');
  if (!rootElement) {
    console.error(`${tag} Root element not found!`);
    showFatalError('Elemento #root no encontrado en el DOM.');
    return;
  }

  try {
    console.info(`${tag} Mounting React tree...`);
    const root = createRoot(rootElement, {
      // A failure that no error boundary caught would leave a blank window.
      onUncaughtError: (error) => {
        const message = errorText(error);
        console.error(`${tag} Mount failed:`, message);
        showFatalError('Error crítico al montar la interfaz: ' + message);
      },
    });
    root.render(createElement(RootGate));
    console.info(`${tag} React tree mounted`);
  } catch (e) {
    const message = errorText(e);
    console.error(`${tag} Mount failed:`, message);
    showFatalError('Error crítico al montar la interfaz: ' + message);
  }
}

/** Starts the boot; whatever escapes it still ends on the fatal-error card. */
export function startBoot(): Promise<void> {
  return boot().catch((e: unknown) => {
    console.error('[Brenvaldo] Unhandled boot error:', e);
    showFatalError((e !== undefined && errorText(e)) || 'Error desconocido en el arranque.');
  });
}
