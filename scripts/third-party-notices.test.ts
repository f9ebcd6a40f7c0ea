import { describe, expect, it } from 'vitest';
import { condenseDebianCopyright, packageNameOf } from './third-party-notices.mjs';

describe('bundled packages', () => {
  it.each([
    ['/w/node_modules/react-dom/cjs/react-dom.production.js', 'react-dom'],
    ['/w/node_modules/@radix-ui/react-menu/dist/index.mjs', '@radix-ui/react-menu'],
    ['/w/node_modules/a/node_modules/@scope/b/x.js', '@scope/b'],
    ['\0/w/node_modules/tslib/tslib.es6.mjs?commonjs-proxy', 'tslib'],
    ['C:\\w\\node_modules\\scheduler\\index.js', 'scheduler'],
    ['/w/src/App/main.tsx', null],
  ])('%s comes from %s', (id, name) => {
    expect(packageNameOf(id)).toBe(name);
  });
});

describe('Debian copyright files', () => {
  const machineReadable = [
    'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/',
    'Upstream-Name: libexample',
    '',
    'Files: *',
    'Copyright: 2001-2020 Example Authors',
    '           2019 Someone Else',
    'License: MIT',
    '',
    'Files: src/extra/*',
    'Copyright: 2001-2020 Example Authors',
    'License: MIT',
    '',
    'License: MIT',
    ' Permission is hereby granted, free of charge.',
    ' .',
    ' THE SOFTWARE IS PROVIDED "AS IS".',
  ].join('\n');

  it('keeps every distinct copyright line and each licence text once, without the file lists', () => {
    expect(condenseDebianCopyright(machineReadable)).toBe(
      [
        'Copyright:',
        '2001-2020 Example Authors',
        '2019 Someone Else',
        '',
        'License: MIT',
        'Permission is hereby granted, free of charge.',
        '',
        'THE SOFTWARE IS PROVIDED "AS IS".',
      ].join('\n'),
    );
  });

  it('keeps a free-form copyright file whole', () => {
    expect(condenseDebianCopyright('This package was debianized by someone.\n\nCopyright: all of it\n')).toBe(
      'This package was debianized by someone.\n\nCopyright: all of it',
    );
  });
});
