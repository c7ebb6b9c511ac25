import { isAllowedDataPath } from './allowedPath';

describe('isAllowedDataPath', () => {
  it.each([
    '/Users/ana/',
    '/Users/ana',
    '/Users/Shared',
    '/home/ana',
    '/home/ana/Documentos/Brenvaldo',
    '/home/ana/.config',
    '/Volumes/USB',
    '/media/ana/USB',
    '/run/media/ana/USB',
    'C:\\',
    'C:\\Users\\ana',
    'd:/datos',
  ])('allows %s', (path) => {
    expect(isAllowedDataPath(path)).toBe(true);
  });

  it.each([
    '/Users',
    '/Users/',
    '/Volumes',
    '/Volumes/',
    '/tmp/datos',
    '/users/ana',
    '/root',
    '/etc',
    '/home//ana',
    'C:/',
    'C:',
    'datos',
    '',
    '/media',
    '/home/ana/../../etc',
    '/home/ana/..',
    '/home/ana/./datos',
    '/Volumes/../etc',
    'C:\\Users\\..\\..\\Windows',
  ])('refuses %j', (path) => {
    expect(isAllowedDataPath(path)).toBe(false);
  });
});
