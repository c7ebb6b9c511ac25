import { errorText } from './errors';

describe('errorText', () => {
  it.each([
    ['a host text', 'DB not initialized', 'DB not initialized'],
    ['an Error', new Error('verify() unexpected response: "x"'), 'verify() unexpected response: "x"'],
    ['an object with a message', { message: 'from elsewhere' }, 'from elsewhere'],
    ['a plain object', { code: 5 }, '{"code":5}'],
    ['a number', 42, '42'],
    ['null', null, 'null'],
    ['undefined', undefined, 'Unknown error'],
  ])('gives the text of %s', (_name, failure, text) => {
    expect(errorText(failure)).toBe(text);
  });
});
