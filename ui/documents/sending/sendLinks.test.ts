import { hasPhoneNumber, mayLeaveWindow, whatsAppChatLink } from './sendLinks';

describe('whatsAppChatLink', () => {
  it.each([
    [
      'a plus sign, spaces and a hyphen: the digits alone',
      '+34 600-11 22 33',
      'Hola',
      'https://wa.me/34600112233?text=Hola',
    ],
    ['brackets and dots go too', '(600) 11.22.33', 'x', 'https://wa.me/600112233?text=x'],
    ['a number stored as a number', 600112233, 'x', 'https://wa.me/600112233?text=x'],
    [
      'the text as a URI component: spaces, line feeds, accents, "&" and "?"',
      '600112233',
      'Hola Ana,\n\n¿Factura & total? 121.00 €',
      'https://wa.me/600112233?text=Hola%20Ana%2C%0A%0A%C2%BFFactura%20%26%20total%3F%20121.00%20%E2%82%AC',
    ],
    ['the unreserved marks stay', '600112233', "-_.!~*'()", "https://wa.me/600112233?text=-_.!~*'()"],
    ['"$&" in the text stays text', '600112233', 'Caja $&', 'https://wa.me/600112233?text=Caja%20%24%26'],
  ])('%s', (_name, phone, text, expected) => {
    expect(whatsAppChatLink(phone, text)).toBe(expected);
  });
});

describe('hasPhoneNumber', () => {
  it.each<[unknown, boolean]>([
    ['+34 600 11 22 33', true],
    [600112233, true],
    ['', false],
    ['   ', false],
    ['+ -', false],
    [undefined, false],
    [null, false],
  ])('%j: %s', (phone, expected) => {
    expect(hasPhoneNumber(phone)).toBe(expected);
  });
});

describe('mayLeaveWindow', () => {
  it.each([
    ['https://wa.me/34600112233?text=Hola', true],
    ['https://web.whatsapp.com/send?phone=34600112233&text=Hola', true],
    ['mailto:ana@cliente.example?subject=x', true],
    ['MAILTO:ana@cliente.example', true],
    ['http://wa.me/34600112233', false],
    ['https://wa.me.evil.example/34600112233', false],
    ['https://evil.example/?u=https://wa.me/', false],
    ['javascript:alert(1)', false],
    ['file:///etc/passwd', false],
    ['', false],
  ])('%s: %s', (url, expected) => {
    expect(mayLeaveWindow(url)).toBe(expected);
  });
});
