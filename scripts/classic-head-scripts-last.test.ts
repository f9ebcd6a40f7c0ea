import { describe, expect, it } from 'vitest';
import { moveClassicHeadScriptsLast } from './classic-head-scripts-last';

const page = (head: string[], body = '<div id="root"></div>') =>
  `<html>\n  <head>\n${head.map((line) => `    ${line}\n`).join('')}  </head>\n  <body>${body}</body>\n</html>`;

describe('classic scripts of the head go last', () => {
  it.each([
    [
      'the theme script above the entry module and its preloads',
      ['<meta charset="UTF-8" />', '<script src="/theme-init.js"></script>', '<script type="module" src="/a.js"></script>', '<link rel="modulepreload" href="/m.js">'],
      ['<meta charset="UTF-8" />', '<script type="module" src="/a.js"></script>', '<link rel="modulepreload" href="/m.js">', '<script src="/theme-init.js"></script>'],
    ],
    [
      'two classic scripts, which keep their order',
      ['<script src="/one.js"></script>', '<script src="/two.js"></script>', '<link rel="stylesheet" href="/a.css">'],
      ['<link rel="stylesheet" href="/a.css">', '<script src="/one.js"></script>', '<script src="/two.js"></script>'],
    ],
    [
      'module scripts only',
      ['<script type="module" src="/endpoints.js"></script>', '<script type="module" src="/a.js"></script>'],
      ['<script type="module" src="/endpoints.js"></script>', '<script type="module" src="/a.js"></script>'],
    ],
  ])('%s', (_, head, expected) => {
    expect(moveClassicHeadScriptsLast(page(head))).toBe(page(expected));
  });

  it('leaves the body alone', () => {
    const html = page(['<title>Quorl</title>'], '<script src="/late.js"></script>');
    expect(moveClassicHeadScriptsLast(html)).toBe(html);
  });
});
