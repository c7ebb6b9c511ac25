import { buildMailtoLink, buildWhatsAppLink, encodeQueryValue, mailAddress } from './messageLinks';
import { communicationStatusBadge, fillInboxMessage } from './inboxMessage';

describe('encodeQueryValue', () => {
  it.each([
    ['space and line feed', 'a b\nc', 'a%20b%0Ac'],
    ['the unreserved marks stay', "AZaz09-_.!~*'()", "AZaz09-_.!~*'()"],
    ['reserved characters', '?&=#+/:@%$', '%3F%26%3D%23%2B%2F%3A%40%25%24'],
    ['accents as UTF-8 bytes in upper-case hex', 'ñá€', '%C3%B1%C3%A1%E2%82%AC'],
    ['an emoji', '👉', '%F0%9F%91%89'],
    ['a lone surrogate, as U+FFFD', 'a\ud83d', 'a%EF%BF%BD'],
  ])('%s', (_name, text, expected) => {
    expect(encodeQueryValue(text)).toBe(expected);
  });
});

describe('mailAddress', () => {
  it.each<[string, unknown, string | null]>([
    ['a plain address', 'ana@cliente.example', 'ana@cliente.example'],
    ['a plus address', 'ana+f@cliente.example', 'ana+f@cliente.example'],
    ['an apostrophe and accents', "o'brien@españa.example", "o'brien@españa.example"],
    ['spaces around it, left out', '  ana@cliente.example \n', 'ana@cliente.example'],
    ['a query that adds a copy', 'eve@example.com?bcc=spy@evil.test', null],
    ['an added header', 'eve@example.com&cc=spy@evil.test', null],
    ['a fragment', 'eve@example.com#x', null],
    ['an encoded line break', 'eve@example.com%0Abcc:spy@evil.test', null],
    ['a line break and a header', 'eve@example.com\r\nBcc: spy@evil.test', null],
    ['a second recipient after a comma', 'eve@example.com,spy@evil.test', null],
    ['a second recipient after a semicolon', 'eve@example.com;spy@evil.test', null],
    ['a name with brackets', 'Eve <eve@example.com>', null],
    ['a space inside', 'eve @example.com', null],
    ['an invisible direction mark', 'eve@example.com\u202e', null],
    ['no "@"', 'eve.example.com', null],
    ['two "@"', 'eve@spy@example.com', null],
    ['empty', '', null],
    ['a number', 600112233, null],
    ['missing', undefined, null],
  ])('%s', (_name, email, expected) => {
    expect(mailAddress(email)).toBe(expected);
  });
});

describe('buildMailtoLink', () => {
  it.each([
    [
      'address, subject and body',
      ['ana@cliente.example', 'Factura pendiente', 'Hola Ana,\n\nSaludos'],
      'mailto:ana@cliente.example?subject=Factura%20pendiente&body=Hola%20Ana%2C%0A%0ASaludos',
    ],
    [
      'an empty subject keeps its key',
      ['ana@cliente.example', '', 'x'],
      'mailto:ana@cliente.example?subject=&body=x',
    ],
    [
      'a plus address stays as written',
      ['ana+f@cliente.example', 's', 'b'],
      'mailto:ana+f@cliente.example?subject=s&body=b',
    ],
    [
      '"&" in the subject stays inside its value',
      ['a@b.example', 'A&B', 'C'],
      'mailto:a@b.example?subject=A%26B&body=C',
    ],
  ])('%s', (_name, [email, subject, body], expected) => {
    expect(buildMailtoLink(email, subject, body)).toBe(expected);
  });

  it.each([
    ['a question mark', 'a@b.example?bcc=x@y.example'],
    ['an ampersand', 'a@b.example&cc=x@y.example'],
    ['a hash', 'a@b.example#x'],
    ['a percent sign', 'a@b.example%0Abcc:x@y.example'],
    ['a line feed', 'a@b.example\nBcc: x@y.example'],
    ['a carriage return', 'a@b.example\rBcc: x@y.example'],
  ])('treats an address with %s as no address', (_name, email) => {
    expect(buildMailtoLink(email, 'Hola', 'Cuerpo')).toBe('mailto:?subject=Hola&body=Cuerpo');
  });
});

describe('buildWhatsAppLink', () => {
  it.each([
    [
      'web by default, digits only',
      ['+34 600-12-34 (56)', 'Hola'],
      'https://web.whatsapp.com/send?phone=34600123456&text=Hola',
    ],
    [
      'a phone without country code stays without',
      ['600 123 456', 'Hola', 'web'],
      'https://web.whatsapp.com/send?phone=600123456&text=Hola',
    ],
    [
      'the app form',
      ['+34 600 123 456', 'Hola Ana\nadiós', 'app'],
      'https://wa.me/34600123456?text=Hola%20Ana%0Aadi%C3%B3s',
    ],
    ['any other target takes the short form', ['600', 'x', 'movil'], 'https://wa.me/600?text=x'],
    [
      '"&" and "#" stay inside the text value',
      ['600', 'a&phone=1#b', 'web'],
      'https://web.whatsapp.com/send?phone=600&text=a%26phone%3D1%23b',
    ],
  ])('%s', (_name, args, expected) => {
    const [phone, text, target] = args;
    expect(buildWhatsAppLink(phone, text, target)).toBe(expected);
  });
});

describe('fillInboxMessage', () => {
  it.each([
    [
      'both variables, every occurrence',
      'Hola {{nombre}}, {{nombre}} · {{empresa}}',
      ['Ana', 'Taller'],
      'Hola Ana, Ana · Taller',
    ],
    [
      'other placeholders go out as written',
      '{{numero}} {{total}} {{nombre}}',
      ['Ana', 'T'],
      '{{numero}} {{total}} Ana',
    ],
    [
      'missing name and company give empty texts',
      '[{{nombre}}][{{empresa}}]',
      [undefined, undefined],
      '[][]',
    ],
    [
      'a name holding a variable is not filled again',
      '{{nombre}} {{empresa}}',
      ['{{empresa}}', 'T'],
      '{{empresa}} T',
    ],
    ['"$" patterns in a name', '{{nombre}}', ['$& $1', 'T'], '$& $1'],
  ])('%s', (_name, content, [name, company], expected) => {
    expect(fillInboxMessage(content, name, company)).toBe(expected);
  });
});

describe('communicationStatusBadge', () => {
  it.each([
    ['draft', 'Borrador', 'gray'],
    ['pending', 'Pendiente', 'yellow'],
    ['sent', 'Enviado', 'green'],
    ['archived', 'archived', 'gray'],
    ['toString', 'toString', 'gray'],
  ])('%s', (status, label, color) => {
    expect(communicationStatusBadge(status)).toEqual({ label, color });
  });
});
