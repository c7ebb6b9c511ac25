// `ui`: what a user does and sees in the real window, in the words of the
// screen, with the same names as the browser suites' steps (tests/e2e/ui):
//
//   const app = await startApp({ rememberedFolder: makeHomeFolder('window') });
//   await app.ui.ready();                        the data folder is open and the sidebar shows
//   await app.ui.open('/contacts');              load a path of our scheme; waits for the sidebar
//   await app.ui.go('Clientes');                 the sidebar entry of that name (no reload)
//   await app.ui.click('Nuevo Cliente');         a button, tab or link by its text or label, with a real click
//   await app.ui.press('Crear copia ahora');     a large button by its title (a note line under it follows)
//   await app.ui.fill('Nombre / Razón Social', 'Ana'); a labelled field, typed key by key
//   await app.ui.select('Seleccionar Cliente', 'Ana'); an option of a labelled list, by its text
//   await app.ui.expectToast('Cliente creado');  a toast holding that text shows
//   await app.ui.expectHeading('Clientes');      a heading with exactly that text shows
//   await app.ui.expectText('Sin resultados');   the page shows that text somewhere
//   app.ui.dialog.click('Crear Cliente')         the same steps, inside the open dialog
//   app.ui.within('main').click('Catálogo')      the same steps, inside the first element of a selector
//   await app.ui.pathname()                      the path the page shows
//
// Names match exactly (spaces trimmed); every step waits up to 10 s for its target.
import type { ElementRef, Session } from './webdriver';

export interface WindowSteps {
  click(text: string): Promise<void>;
  press(title: string): Promise<void>;
  fill(label: string, value: string): Promise<void>;
  select(label: string, option: string): Promise<void>;
  expectHeading(text: string): Promise<void>;
  expectText(text: string): Promise<void>;
}

export interface WindowUi extends WindowSteps {
  ready(): Promise<void>;
  open(path: string): Promise<void>;
  go(sidebarEntry: string): Promise<void>;
  expectToast(text: string): Promise<void>;
  pathname(): Promise<string>;
  readonly dialog: WindowSteps;
  within(selector: string): WindowSteps;
}

type WaitFor = <T>(expression: string, timeoutMs?: number) => Promise<T>;

// Finds what a step acts on, inside the element of the scope selector (or the
// whole page). Runs in the page: it may use only its arguments.
const FIND = `
  const [scopeSelector, kind, name, option] = arguments;
  const scope = scopeSelector ? document.querySelector(scopeSelector) : document;
  if (!scope) return null;
  const text = (el) => (el.getAttribute('aria-label') || el.textContent || '').trim();
  const shown = (el) => el.getClientRects().length > 0;
  const all = (selector) => [...scope.querySelectorAll(selector)].filter(shown);
  if (kind === 'button')
    return all('button, [role=button], [role=tab], a').find((el) => text(el) === name) || null;
  if (kind === 'titled')
    return all('button, [role=button]').find((el) => text(el).startsWith(name)) || null;
  if (kind === 'heading')
    return all('h1, h2, h3, h4, h5, h6, [role=heading]').find((el) => text(el) === name) || null;
  if (kind === 'text') return (scope === document ? document.body : scope).innerText.includes(name) ? true : null;
  if (kind === 'toast') return all('.toast').find((el) => el.textContent.includes(name)) || null;
  const byLabel = all('label').find((l) => l.textContent.trim() === name);
  const field = (byLabel && (byLabel.control || byLabel.querySelector('input, select, textarea'))) ||
    all('input, select, textarea').find((el) => el.getAttribute('aria-label') === name);
  if (!field || kind === 'field') return field || null;
  return [...field.options].find((o) => o.textContent.trim() === option) || null;
`;

// Brings the element into the middle of its scrolling boxes (a long dialog
// scrolls its body), as a user scrolls before pressing.
const SCROLL_TO = `arguments[0].scrollIntoView({ block: 'center', inline: 'center' });`;

// Empties a field the way the page notices (React listens to "input"), so the
// typing that follows replaces what was there.
const EMPTY = `
  const el = arguments[0];
  el.focus();
  const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, '');
  el.dispatchEvent(new Event('input', { bubbles: true }));
`;

/** Polls the page until FIND answers; rejects after 10 s naming what was missing. */
function finder(session: Session, scope: string | null) {
  return async function find(kind: string, name: string, option?: string): Promise<ElementRef> {
    const deadline = Date.now() + 10_000;
    for (;;) {
      const found = await session.execute<ElementRef | null>(FIND, scope, kind, name, option ?? null);
      if (found) return found;
      if (Date.now() > deadline)
        throw new Error(
          `no ${kind} "${name}"${option ? ` with "${option}"` : ''}${scope ? ` in ${scope}` : ''}`,
        );
      await new Promise((r) => setTimeout(r, 50));
    }
  };
}

function steps(session: Session, scope: string | null): WindowSteps {
  const find = finder(session, scope);
  const press = async (kind: string, text: string) => {
    const button = await find(kind, text);
    await session.execute(SCROLL_TO, button);
    await session.click(button);
  };
  return {
    click: (text) => press('button', text),
    press: (title) => press('titled', title),
    async fill(label, value) {
      const field = await find('field', label);
      await session.execute(SCROLL_TO, field);
      await session.execute(EMPTY, field);
      if (value !== '') await session.sendKeys(field, value);
    },
    async select(label, option) {
      const choice = await find('option', label, option);
      await session.execute(SCROLL_TO, choice);
      await session.click(choice);
    },
    async expectHeading(text) {
      await find('heading', text);
    },
    async expectText(text) {
      await find('text', text);
    },
  };
}

export function windowUi(session: Session, waitFor: WaitFor): WindowUi {
  const find = finder(session, null);
  const ui: WindowUi = {
    ...steps(session, null),
    async ready() {
      await waitFor("document.querySelector('nav')", 20_000);
    },
    async open(path) {
      const current = new URL(await session.url());
      await session.navigate(`${current.protocol}//${current.host}${path}`);
      await ui.ready();
    },
    async go(entry) {
      await steps(session, 'nav').click(entry);
      await waitFor(
        `[...document.querySelectorAll('nav a[aria-current="page"]')].some((a) => a.textContent.trim() === ${JSON.stringify(entry)})`,
      );
    },
    async expectToast(text) {
      await find('toast', text);
    },
    pathname: () => session.execute<string>('return location.pathname'),
    dialog: steps(session, '[role=dialog]'),
    within: (selector) => steps(session, selector),
  };
  return ui;
}
