import { notifyAllTables, notifyTable, notifyTables, subscribeTable } from './changeBus';
import { TABLE_NAMES } from './types';

describe('change bus', () => {
  it('calls the subscribers of the notified table only, in the order of subscription', () => {
    const calls: string[] = [];
    const offA = subscribeTable('invoices', () => calls.push('a'));
    const offB = subscribeTable('invoices', () => calls.push('b'));
    const offC = subscribeTable('quotes', () => calls.push('c'));
    notifyTable('invoices');
    expect(calls).toEqual(['a', 'b']);
    offA();
    offB();
    offC();
  });

  it('counts the same callback once and stops calling it after unsubscribing', () => {
    const callback = vi.fn();
    const off = subscribeTable('contacts', callback);
    subscribeTable('contacts', callback);
    notifyTable('contacts');
    expect(callback).toHaveBeenCalledTimes(1);
    off();
    notifyTable('contacts');
    expect(callback).toHaveBeenCalledTimes(1);
  });

  it('does nothing for a table nobody subscribed to', () => {
    expect(() => notifyTable('expenses')).not.toThrow();
  });

  it('notifies a list of tables in list order', () => {
    const calls: string[] = [];
    const offs = ['items', 'contacts', 'settings'].map((t) => subscribeTable(t, () => calls.push(t)));
    notifyTables(['settings', 'items', 'contacts']);
    expect(calls).toEqual(['settings', 'items', 'contacts']);
    offs.forEach((off) => off());
  });

  it('keeps going past a subscriber that throws, and does not throw itself', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const later = vi.fn();
    const offBad = subscribeTable('payments', () => {
      throw new Error('broken screen');
    });
    const offLater = subscribeTable('payments', later);
    expect(() => notifyTable('payments')).not.toThrow();
    expect(later).toHaveBeenCalledTimes(1);
    expect(error).toHaveBeenCalledWith(expect.stringContaining('payments'), expect.any(Error));
    offBad();
    offLater();
    error.mockRestore();
  });

  it('lets a subscriber unsubscribe another during a notification without skipping anyone', () => {
    const calls: string[] = [];
    let offB = () => {};
    const offA = subscribeTable('templates', () => {
      calls.push('a');
      offB();
    });
    offB = subscribeTable('templates', () => calls.push('b'));
    notifyTable('templates');
    notifyTable('templates');
    expect(calls).toEqual(['a', 'b', 'a']);
    offA();
  });

  it('tells every record table, without an id, after a change that may have touched any', () => {
    const heard: [string, string | undefined][] = [];
    const offs = TABLE_NAMES.map((table) => subscribeTable(table, (id) => heard.push([table, id])));
    notifyAllTables();
    expect(heard).toEqual(TABLE_NAMES.map((table) => [table, undefined]));
    offs.forEach((off) => off());
  });
});
