// The inbox's reads: the columns as the screens read a record, and the first
// answer against the real host.
import { startTestHost, type TestHost } from '../data/testing/devHost';
import { inboxReads, isPartlyRead, listedCommunications } from './inboxRead';

describe('listedCommunications', () => {
  it('reads each member as the screens read a stored one and leaves out entries without a text id', () => {
    const list = listedCommunications({
      id: ['a', 7, null, 'b'],
      type: ['email', 'email', 'email', 'whatsapp'],
      subject: ['Asunto', 'x', 'x', null],
      content: [12, 'x', 'x', { odd: true }],
      status: ['sent', 'x', 'x', true],
      contactId: ['ana', 'x', 'x', null],
      date: [100, 1, 1, 'ayer'],
      updatedAt: [5, 1, 1, null],
    });
    expect(list).toEqual([
      {
        id: 'a',
        type: 'email',
        subject: 'Asunto',
        content: '12',
        status: 'sent',
        contactId: 'ana',
        date: 100,
        updatedAt: 5,
      },
      {
        id: 'b',
        type: 'whatsapp',
        subject: '',
        content: '',
        status: 'true',
        contactId: '',
        date: Number.NaN,
      },
    ]);
    expect('updatedAt' in list[1]).toBe(false);
  });
});

describe('the first answer', () => {
  let host: TestHost;
  beforeAll(async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    host = await startTestHost();
  }, 30_000);
  afterAll(() => host?.stop());

  it('orders and counts every communication, the top rows whole and the rest only partly read', async () => {
    const count = 45;
    for (let i = 0; i < count; i++)
      await host.api.put('communications', {
        id: `m-${i}`,
        type: 'email',
        subject: `Asunto ${i}`,
        content: `Mensaje ${i}`,
        status: ['draft', 'pending', 'sent'][i % 3],
        contactId: 'ana',
        // Two records share each date: the newer update goes first.
        date: 1000 * Math.floor(i / 2),
        updatedAt: i,
      });
    const first = await inboxReads.first!();
    const whole = inboxReads.arrange(await inboxReads.all());
    expect(first.map((c) => `${c.id} ${c.status}`)).toEqual(whole.map((c) => `${c.id} ${c.status}`));
    expect(first.slice(0, 30)).toEqual(whole.slice(0, 30));
    expect(first.slice(0, 30).some(isPartlyRead)).toBe(false);
    expect(first.slice(30).every(isPartlyRead)).toBe(true);
    expect(whole.some(isPartlyRead)).toBe(false);
  });
});
