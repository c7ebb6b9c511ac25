import { listedCommunications } from './inboxRead';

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
