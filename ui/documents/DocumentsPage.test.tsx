// The invoices list against the real host, with the whole-list reads held back
// at the bridge so the test decides when, and in which order, they answer.
import { act, configure, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useParams } from 'react-router';
import { invoicesApi } from '../data/api';
import { useTestHost } from '../data/testing/devHost';
import { installBridge, type StandInBridge } from '../data/testing/standInBridge';
import type { HostBridge } from '../data/types';
import DocumentsPage from './DocumentsPage';
import { FIRST_PAGE } from './useDocumentList';

const STORED = 150;
const number = (i: number) => `F2025-${String(i + 1).padStart(3, '0')}`;

const host = useTestHost();
let bridge: StandInBridge | undefined;

/** A whole-list read whose answer has come from the host but is not handed to the page yet. */
interface HeldRead {
  answered: Promise<void>;
  release: () => void;
}
let held: HeldRead[] = [];

/** In front of the host's bridge: the whole-list reads of the invoices wait in `held`. */
function holdWholeListReads(realBridge: HostBridge) {
  return installBridge((cmd, args) => {
    const answer = realBridge.invoke(cmd, args);
    if (cmd !== 'db_query' || args.table !== 'invoices' || args.limit != null) return answer;
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    held.push({ answered: answer.then(() => {}), release });
    return gate.then(() => answer);
  });
}

beforeAll(async () => {
  // Every answer comes from the real host: on a busy machine a redraw can take
  // longer than the library's one-second default wait.
  configure({ asyncUtilTimeout: 10_000 });
  const realBridge = window.__BRENVALDO_BRIDGE__!;
  await host.api.put('contacts', { id: 'c-1', type: 'client', name: 'Talleres Nervión SL' });
  // One after the other, so the last written (the list's first) is the highest number.
  for (let i = 0; i < STORED; i++) {
    const data = {
      id: `inv-${i}`,
      number: number(i),
      date: '2025-03-01',
      status: 'sent',
      contactId: 'c-1',
      grandTotal: 100 + i,
    };
    await host.api.put('invoices', data);
  }
  bridge = holdWholeListReads(realBridge);
}, 60_000);

afterAll(async () => {
  configure({ asyncUtilTimeout: 1_000 });
  bridge?.remove();
});

beforeEach(() => {
  held = [];
});

/** Stands in for the editor: tells which document the row opened. */
function OpenedDocument() {
  return <p data-testid="opened">{useParams().id}</p>;
}

/** The list at "/invoices"; a document's path shows `opened` (the page itself, with its editor, unless told). */
function renderList(opened: ReactNode = <DocumentsPage />) {
  return render(
    <MemoryRouter initialEntries={['/invoices']}>
      <Routes>
        <Route path="/invoices" element={<DocumentsPage />} />
        <Route path="/invoices/:id" element={opened} />
      </Routes>
    </MemoryRouter>,
  );
}

const shownNumbers = () =>
  screen.queryAllByTestId('document-row').map((row) => within(row).getAllByRole('cell')[0].textContent);
const search = (text: string) =>
  fireEvent.change(screen.getByPlaceholderText('Buscar por número, cliente o importe...'), {
    target: { value: text },
  });
const heldReads = async (count: number) => waitFor(() => expect(held).toHaveLength(count));
const release = (read: HeldRead) => act(async () => read.release());

describe('the invoices list', () => {
  it('draws the newest rows before the whole list; a search waits for the whole list and covers it', async () => {
    const view = renderList();
    await heldReads(1);
    await waitFor(() => expect(shownNumbers()).toHaveLength(FIRST_PAGE));
    const firstDrawn = shownNumbers();
    expect(firstDrawn[0]).toBe(number(STORED - 1));
    expect(screen.getAllByText('Talleres Nervión SL')).toHaveLength(FIRST_PAGE);

    // The oldest invoice is not among the newest rows: no answer, and no "nothing found" either.
    search('f2025-001');
    expect(shownNumbers()).toEqual([]);
    expect(screen.queryByText('No hay documentos que mostrar.')).toBeNull();

    await held[0].answered;
    await release(held[0]);
    await waitFor(() => expect(shownNumbers()).toEqual([number(0)]));
    search('');
    expect(shownNumbers()).toEqual(firstDrawn);
    expect(document.querySelector('.doc-list__more')).not.toBeNull();
    view.unmount();
  });

  it('keeps the answer of the latest read when an earlier one answers after it', async () => {
    const view = renderList();
    await heldReads(1);
    await held[0].answered; // the first whole list still holds the invoice deleted below
    await act(() => invoicesApi.delete(`inv-${STORED - 1}`));
    await heldReads(2);
    // Both answers are in before either is handed over, so the order of the
    // hand-over alone decides; a slow host must not turn into a late answer.
    await held[1].answered;
    await release(held[1]);
    await waitFor(() => expect(shownNumbers()[0]).toBe(number(STORED - 2)));
    await release(held[0]);
    await act(() => new Promise((r) => setTimeout(r, 0))); // lets the earlier answer reach the page
    expect(shownNumbers()[0]).toBe(number(STORED - 2));
    search(number(STORED - 1));
    expect(shownNumbers()).toEqual([]);
    expect(screen.getByText('No hay documentos que mostrar.')).toBeTruthy();
    view.unmount();
  });

  it('a row drawn again for a narrower search shows and opens the document now in its place', async () => {
    const view = renderList(<OpenedDocument />);
    await heldReads(1);
    await release(held[0]);
    search('f2025-14');
    await waitFor(() => expect(shownNumbers()).toHaveLength(10));
    search('f2025-143');
    expect(shownNumbers()).toEqual([number(142)]);
    fireEvent.click(screen.getByTestId('document-row'));
    expect((await screen.findByTestId('opened')).textContent).toBe('inv-142');
    view.unmount();
  });

  it('reads a list shorter than the first page once', async () => {
    for (let i = FIRST_PAGE - 1; i < STORED; i++) await host.api.delete('invoices', `inv-${i}`);
    host.calls.length = 0;
    const view = renderList();
    await waitFor(() => expect(shownNumbers()).toHaveLength(FIRST_PAGE - 1));
    const reads = host.calls.filter((c) => c.cmd === 'db_query' && c.args.table === 'invoices');
    expect(reads.map((c) => c.args.limit)).toEqual([FIRST_PAGE]);
    expect(held).toEqual([]);
    view.unmount();
  });
});
