import { act, fireEvent, render, screen } from '@testing-library/react';
import ErrorBoundary from './ErrorBoundary';
import { buildErrorReport } from './errorReport';

let shouldThrow = true;
function Faulty(): null {
  if (shouldThrow) throw new Error('dibujo roto');
  return null;
}

beforeEach(() => {
  shouldThrow = true;
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'group').mockImplementation(() => {});
  vi.spyOn(console, 'groupEnd').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('ErrorBoundary', () => {
  it('shows the card with the message and draws again after "Intentar de nuevo"', () => {
    render(
      <ErrorBoundary>
        <Faulty />
        <p>pantalla</p>
      </ErrorBoundary>,
    );
    expect(screen.getByText('Ha ocurrido un error inesperado')).toBeTruthy();
    expect(screen.getByText('dibujo roto')).toBeTruthy();
    expect(screen.queryByText('pantalla')).toBeNull();
    shouldThrow = false;
    fireEvent.click(screen.getByText('Intentar de nuevo'));
    expect(screen.getByText('pantalla')).toBeTruthy();
  });

  it('copies the report and reads "✓ Copiado" for 2,500 ms', async () => {
    vi.useFakeTimers();
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    render(
      <ErrorBoundary>
        <Faulty />
      </ErrorBoundary>,
    );
    await act(async () => fireEvent.click(screen.getByText('Copiar error')));
    expect(writeText).toHaveBeenCalledWith(
      expect.stringMatching(/^Brenvaldo Ostrel v2\.0\.0\n\nError: dibujo roto\n\nStack: /),
    );
    expect(screen.getByText('✓ Copiado')).toBeTruthy();
    act(() => vi.advanceTimersByTime(2499));
    expect(screen.getByText('✓ Copiado')).toBeTruthy();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByText('Copiar error')).toBeTruthy();
  });

  it('changes nothing when the clipboard refuses', async () => {
    Object.defineProperty(navigator, 'clipboard', {
      value: { writeText: async () => Promise.reject(new Error('denied')) },
      configurable: true,
    });
    render(
      <ErrorBoundary>
        <Faulty />
      </ErrorBoundary>,
    );
    await act(async () => fireEvent.click(screen.getByText('Copiar error')));
    expect(screen.getByText('Copiar error')).toBeTruthy();
  });
});

describe('buildErrorReport', () => {
  it('keeps four parts when there is no stack', () => {
    const error = new Error('x');
    error.stack = undefined;
    expect(buildErrorReport(error, null).split('\n\n')).toEqual([
      'Brenvaldo Ostrel v2.0.0',
      'Error: x',
      'Stack: ',
      'Component: ',
    ]);
    expect(buildErrorReport(null, null).split('\n\n')[1]).toBe('Error: Unknown');
  });
});
