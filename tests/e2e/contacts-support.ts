// Page helpers shared by the contacts, suppliers and items browser suites.
import type { Locator, Page } from 'playwright-core';

type ToastWindow = Window & { __toasts?: string[] };

/** Starts recording the text of every toast the page shows, in order. Run again after a reload. */
export async function watchToasts(page: Page): Promise<void> {
  await page.evaluate(() => {
    const w = window as ToastWindow;
    if (w.__toasts) return;
    w.__toasts = [];
    new MutationObserver((records) => {
      for (const record of records)
        record.addedNodes.forEach((node) => {
          if (node instanceof HTMLElement && node.classList.contains('toast'))
            w.__toasts!.push(node.textContent ?? '');
        });
    }).observe(document.body, { childList: true, subtree: true });
  });
}

/** Runs the action and gives the text of the first toast shown after it. */
export async function nextToast(page: Page, action: () => Promise<unknown>): Promise<string> {
  const before = await page.evaluate(() => (window as ToastWindow).__toasts!.length);
  await action();
  await page.waitForFunction((n) => (window as ToastWindow).__toasts!.length > n, before, {
    timeout: 10_000,
  });
  return page.evaluate((n) => (window as ToastWindow).__toasts![n], before);
}

/** The card that shows the given name. */
export function cardNamed(page: Page, testId: string, name: string): Locator {
  return page.getByTestId(testId).filter({ has: page.getByRole('heading', { name, exact: true }) });
}

/** Clicks one of a card's hover actions. */
export async function cardAction(card: Locator, label: string): Promise<void> {
  await card.hover();
  await card.getByRole('button', { name: label, exact: true }).click();
}

/** Intl puts a no-break space between the amount and the euro sign. */
export function plainSpaces(text: string | null): string {
  return (text ?? '').replace(/\u00a0/g, ' ');
}
