import { act, render, screen } from '@testing-library/react';
import ToastContainer from './ToastContainer';
import { showToast, subscribeToasts, type ToastEvent } from './toast';

describe('showToast', () => {
  it('gives two toasts made in the same millisecond different ids', () => {
    const seen: ToastEvent[] = [];
    const unsubscribe = subscribeToasts((t) => seen.push(t));
    vi.spyOn(Date, 'now').mockReturnValue(1_000_000);
    showToast('uno');
    showToast('dos', 'error');
    vi.restoreAllMocks();
    unsubscribe();
    expect(seen.map((t) => [t.message, t.type])).toEqual([
      ['uno', 'success'],
      ['dos', 'error'],
    ]);
    expect(seen[0].id).not.toBe(seen[1].id);
  });

  it('is lost without a listener', () => {
    expect(() => showToast('nadie escucha')).not.toThrow();
  });
});

describe('ToastContainer', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('shows toasts in arrival order and removes each 3,000 ms after it came', () => {
    const { container } = render(<ToastContainer />);
    act(() => {
      showToast('primero');
      showToast('segundo', 'error');
    });
    act(() => vi.advanceTimersByTime(1000));
    act(() => showToast('tercero', 'info'));
    expect([...container.querySelectorAll('.toast')].map((t) => t.textContent)).toEqual([
      'primero',
      'segundo',
      'tercero',
    ]);
    act(() => vi.advanceTimersByTime(2000));
    expect([...container.querySelectorAll('.toast')].map((t) => t.textContent)).toEqual(['tercero']);
    act(() => vi.advanceTimersByTime(1000));
    expect(container.querySelectorAll('.toast')).toHaveLength(0);
  });

  it.each([
    ['success', 'toast--success', true],
    ['error', 'toast--error', true],
    ['info', 'toast--info', true],
    ['aviso', 'toast--other', false],
  ])('draws a %s toast with class %s (icon: %s)', (type, className, hasIcon) => {
    render(<ToastContainer />);
    act(() => showToast('hola', type as 'info'));
    const toast = screen.getByText('hola').parentElement!;
    expect(toast.classList.contains(className)).toBe(true);
    expect(toast.querySelector('svg') !== null).toBe(hasIcon);
  });
});
