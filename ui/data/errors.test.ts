import { errorText } from './errors';

function circular(): object {
  const o: { self?: object } = {};
  o.self = o;
  return o;
}

describe('errorText', () => {
  it.each([
    ['a host text', 'DB not initialized', 'DB not initialized'],
    ['an Error', new Error('verify() unexpected response: "x"'), 'verify() unexpected response: "x"'],
    ['an object with a message', { message: 'from elsewhere' }, 'from elsewhere'],
    ['a plain object', { code: 5 }, '{"code":5}'],
    ['an object like a native failure', { code: 13 }, '{"code":13}'],
    ['an object whose message is no text', { message: 7 }, '{"message":7}'],
    ['an Error of another kind', new TypeError('x is not a function'), 'x is not a function'],
    ['an Error without a message', new Error(), ''],
    ['an empty host text', '', ''],
    ['an object that cannot be written as JSON', circular(), '[object Object]'],
    ['a number', 42, '42'],
    ['a symbol', Symbol('host'), 'Symbol(host)'],
    ['null', null, 'null'],
    ['undefined', undefined, 'Unknown error'],
  ])('gives the text of %s', (_name, failure, text) => {
    expect(errorText(failure)).toBe(text);
  });
});
