// `ui`: what a user does and sees in the browser suites, in the words of the
// screen (its Spanish texts), so a test reads as the steps it protects:
//
//   const { ui, api } = await openApp('/contacts');
//   await ui.open('/invoices');                 load a path; waits for the sidebar
//   await ui.go('Clientes');                    the sidebar entry of that name (no reload)
//   await ui.click('Nuevo Cliente');            a button (or link) by its text or label
//   await ui.fill('Nombre / Razón Social', 'Ana'); a field by its label
//   await ui.select('Seleccionar Cliente', 'Ana');  an option of a labelled list, by its text
//   await ui.expectToast('Cliente creado');     a toast with that text shows
//   await ui.expectHeading('Clientes');         a heading with exactly that text shows
//   await ui.expectText('Sin resultados');      any visible text
//   await ui.toastAfter(() => ui.click('Crear Cliente')) the text of the first toast the step raised
//   ui.dialog.click('Guardar Cambios')          the same steps, inside the open dialog
//   ui.within(locator)                          the same steps, inside any part of the page
//   ui.pathname()                               the path the page shows
//   ui.card('contact-card', 'Ana')              the card (by test id) whose heading is that name
//   await ui.cardAction(card, 'Editar')         one of a card's hover actions
//   await ui.retype(field, '18')                empty a field as a person does, then type the keys
//   plainSpaces(text)                           money as "12,50 €" (Intl writes a no-break space)
//
// Names match exactly; a step waits for its target (playwright's own waiting).
import type { Locator, Page } from 'playwright-core';

type ToastWindow = Window & { __toasts?: string[] };

/** Records the text of every toast the page shows, in order; runs at every page load. */
export function recordToasts(): void {
  const w = window as ToastWindow;
  if (w.__toasts) return;
  w.__toasts = [];
  const watch = () =>
    new MutationObserver((records) => {
      for (const record of records)
        record.addedNodes.forEach((node) => {
          if (node instanceof HTMLElement && node.classList.contains('toast'))
            w.__toasts!.push(node.textContent ?? '');
        });
    }).observe(document.body, { childList: true, subtree: true });
  if (document.body) watch();
  else document.addEventListener('DOMContentLoaded', watch, { once: true });
}

export interface Steps {
  click(text: string): Promise<void>;
  fill(label: string, value: string): Promise<void>;
  select(label: string, option: string): Promise<void>;
  expectHeading(text: string): Promise<void>;
  expectText(text: string): Promise<void>;
  /** The control labelled `label`, for what the steps do not cover. */
  field(label: string): Locator;
  /** The button or link named `text`. */
  button(text: string): Locator;
}

export interface Ui extends Steps {
  page: Page;
  open(path: string): Promise<void>;
  go(sidebarEntry: string): Promise<void>;
  expectToast(text: string): Promise<void>;
  toastAfter(step: () => Promise<unknown>): Promise<string>;
  pathname(): string;
  card(testId: string, name: string): Locator;
  cardAction(card: Locator, label: string): Promise<void>;
  /** Clicks the field, selects what it holds and erases it (failing unless it then shows nothing), then types `text`. */
  retype(field: Locator, text: string): Promise<void>;
  readonly dialog: Steps;
  within(scope: Locator): Steps;
}

function steps(scope: Page | Locator): Steps {
  const button = (text: string) =>
    scope
      .getByRole('button', { name: text, exact: true })
      .or(scope.getByRole('link', { name: text, exact: true }));
  const field = (label: string) => scope.getByLabel(label, { exact: true });
  return {
    button,
    field,
    click: (text) => button(text).first().click(),
    fill: (label, value) => field(label).fill(value),
    async select(label, option) {
      await field(label).selectOption({ label: option });
    },
    expectHeading: (text) => scope.getByRole('heading', { name: text, exact: true }).first().waitFor(),
    expectText: (text) => scope.getByText(text, { exact: true }).first().waitFor(),
  };
}

export function pageUi(page: Page, baseUrl: string): Ui {
  return {
    page,
    ...steps(page),
    async open(path) {
      await page.goto(baseUrl + path);
      await page.waitForSelector('nav', { timeout: 20_000 });
    },
    async go(entry) {
      const link = page.locator('nav').getByRole('link', { name: entry, exact: true });
      await link.click();
      await page.locator('nav a[aria-current="page"]').filter({ hasText: entry }).waitFor();
    },
    expectToast: (text) => page.locator('.toast', { hasText: text }).first().waitFor(),
    async toastAfter(step) {
      const before = await page.evaluate(() => (window as ToastWindow).__toasts?.length ?? 0);
      await step();
      await page.waitForFunction((n) => ((window as ToastWindow).__toasts?.length ?? 0) > n, before, {
        timeout: 10_000,
      });
      return page.evaluate((n) => (window as ToastWindow).__toasts![n], before);
    },
    pathname: () => new URL(page.url()).pathname,
    card: (testId, name) =>
      page.getByTestId(testId).filter({ has: page.getByRole('heading', { name, exact: true }) }),
    async cardAction(card, label) {
      await card.hover();
      await card.getByRole('button', { name: label, exact: true }).click();
    },
    async retype(field, text) {
      await field.click();
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Backspace');
      const left = await field.inputValue();
      if (left !== '') throw new Error(`the field still shows "${left}" once emptied`);
      await page.keyboard.type(text);
    },
    get dialog() {
      return steps(page.getByRole('dialog'));
    },
    within: steps,
  };
}

/** Intl puts a no-break space between the amount and the euro sign. */
export function plainSpaces(text: string | null): string {
  return (text ?? '').replace(/\u00a0/g, ' ');
}
