// A small client of the W3C WebDriver protocol, enough to drive our window
// through WebKitWebDriver: a session, scripts in the page, elements, the
// window's rectangle. Errors carry the driver's error and message.

/** The key under which WebDriver passes an element reference. */
export const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

/** A reference to an element of the page (what `find` answers and scripts may return). */
export type ElementRef = { [ELEMENT_KEY]: string };

export interface WindowRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export type Request = (method: string, path: string, body?: unknown, timeoutMs?: number) => Promise<any>;

/** Sends one command to the driver at `base`; answers its value. */
export function driverRequest(base: string): Request {
  return async (method, path, body, timeoutMs = 30_000) => {
    const res = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
    const answer = (await res.json()) as { value: any };
    if (!res.ok)
      throw new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  };
}

export interface Session {
  id: string;
  /** Runs a script in the page (its body; `arguments` holds the args) and answers its result. */
  execute<T = unknown>(script: string, ...args: unknown[]): Promise<T>;
  /** Like execute, for a script that calls `arguments[arguments.length - 1]` with its result. */
  executeAsync<T = unknown>(script: string, ...args: unknown[]): Promise<T>;
  title(): Promise<string>;
  url(): Promise<string>;
  navigate(url: string): Promise<void>;
  windowRect(): Promise<WindowRect>;
  setWindowRect(rect: Partial<WindowRect>): Promise<WindowRect>;
  /** The first element that matches a CSS selector. */
  find(selector: string): Promise<ElementRef>;
  /** Clicks the element's centre, as a user's pointer does. */
  click(element: ElementRef): Promise<void>;
  clear(element: ElementRef): Promise<void>;
  /** Later commands act inside this frame element, or in the page again with null. */
  switchToFrame(frame: ElementRef | null): Promise<void>;
  /** The computed value of a CSS property of the element. */
  cssValue(element: ElementRef, property: string): Promise<string>;
  /** Types into the element; for a file input, the text is the path of the file to choose. */
  sendKeys(element: ElementRef, text: string): Promise<void>;
  /** The window's page as a PNG, base64-encoded, answered within `timeoutMs`. */
  screenshot(timeoutMs?: number): Promise<string>;
  /** Closes the window. */
  closeWindow(): Promise<void>;
  /** Ends the session. */
  end(timeoutMs?: number): Promise<void>;
}

/** Starts a session with the given capabilities; answers its commands. */
export async function newSession(request: Request, capabilities: unknown): Promise<Session> {
  const { sessionId } = await request('POST', '/session', { capabilities });
  const s = `/session/${sessionId}`;
  const element = (e: ElementRef) => `${s}/element/${e[ELEMENT_KEY]}`;
  return {
    id: sessionId,
    execute: (script, ...args) => request('POST', `${s}/execute/sync`, { script, args }),
    executeAsync: (script, ...args) => request('POST', `${s}/execute/async`, { script, args }),
    title: () => request('GET', `${s}/title`),
    url: () => request('GET', `${s}/url`),
    async navigate(url) {
      await request('POST', `${s}/url`, { url });
    },
    windowRect: () => request('GET', `${s}/window/rect`),
    setWindowRect: (rect) => request('POST', `${s}/window/rect`, rect),
    find: (selector) =>
      request('POST', `${s}/element`, {
        using: 'css selector',
        value: selector,
      }),
    async click(e) {
      await request('POST', `${element(e)}/click`, {});
    },
    async clear(e) {
      await request('POST', `${element(e)}/clear`, {});
    },
    async switchToFrame(frame) {
      await request('POST', `${s}/frame`, { id: frame });
    },
    cssValue: (e, property) => request('GET', `${element(e)}/css/${encodeURIComponent(property)}`),
    async sendKeys(e, text) {
      await request('POST', `${element(e)}/value`, { text });
    },
    screenshot: (timeoutMs = 30_000) => request('GET', `${s}/screenshot`, undefined, timeoutMs),
    async closeWindow() {
      await request('DELETE', `${s}/window`);
    },
    async end(timeoutMs = 10_000) {
      await request('DELETE', s, undefined, timeoutMs);
    },
  };
}
