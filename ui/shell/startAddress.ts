// The window opens the host page by its file name ("/index.html"), which is
// no screen's path. Left to the router, it would draw an empty frame first
// and only then redirect to "/". Replaced before the router reads the
// address, the first frame is already the dashboard's.
const HOST_PAGE_PATH = '/index.html';

/** Replaces the host page's own address by "/" in the current history entry; any other address stays. */
export function replaceHostPageAddress(
  location: Location = window.location,
  history: History = window.history,
): void {
  if (location.pathname === HOST_PAGE_PATH) history.replaceState(null, '', '/');
}
