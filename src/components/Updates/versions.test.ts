import { describe, expect, it } from 'vitest';
import { classifyUpdateError } from './classifyUpdateError';
import { parseReleaseNotes } from './parseReleaseNotes';
import { downloadProgressText } from './progressText';
import { compareVersions } from './versions';

describe('compareVersions', () => {
  it.each([
    ['1.2.4', '1.2.4-beta.1', 1],
    ['1.2.4-beta.1', '1.2.4', -1],
    ['1.10.0', '1.9.9', 1],
    ['1.2', '1.2.0', 0],
    ['1.2.3', '1.2.4', -1],
    ['2.0.0-rc.1', '2.0.0-rc.2', 0],
    ['1.x.3', '1.0.3', 0],
    ['', '0.0.0', 0],
  ] as const)('%s against %s gives %i', (a, b, expected) => {
    expect(compareVersions(a, b)).toBe(expected);
  });
});

describe('classifyUpdateError', () => {
  it.each([
    ['error sending request for url (https://x/latest.json): dns error', true, 'offline'],
    ['the update signature does not match the package', true, 'signature'],
    ['signature check failed: network hiccup', true, 'offline'],
    ['the update server answered 404 Not Found', true, 'metadata'],
    ['could not fetch a valid release JSON from the update feed: no version', true, 'metadata'],
    ['cannot install the update: (permission denied)', true, 'permission'],
    ['EACCES: open', true, 'permission'],
    ['disk full', true, 'unknown'],
    ['the update signature does not match the package', false, 'offline'],
  ] as const)('%s (online %s) is %s', (text, online, kind) => {
    expect(classifyUpdateError(new Error(text), { online }).kind).toBe(kind);
  });

  it('quotes at most 200 characters of an unknown failure, and names an empty one', () => {
    const long = 'x'.repeat(300);
    expect(classifyUpdateError(long, { online: true }).message).toBe(`Aggiornamento non riuscito: ${'x'.repeat(200)}. La versione attuale resta in uso.`);
    expect(classifyUpdateError(undefined, { online: true }).message).toBe('Aggiornamento non riuscito: errore sconosciuto. La versione attuale resta in uso.');
  });
});

describe('parseReleaseNotes', () => {
  it('splits headings, bullets and paragraphs and strips markup', () => {
    expect(parseReleaseNotes('## Novità\r\n\n- **Più** veloce\n* `rack` <b>nuovi</b>\n• punto\n####### non titolo\ntesto __sottolineato__')).toEqual([
      { kind: 'heading', text: 'Novità' },
      { kind: 'bullet', text: 'Più veloce' },
      { kind: 'bullet', text: 'rack nuovi' },
      { kind: 'bullet', text: 'punto' },
      { kind: 'paragraph', text: '####### non titolo' },
      { kind: 'paragraph', text: 'testo sottolineato' },
    ]);
    expect(parseReleaseNotes('a\n'.repeat(250))).toHaveLength(200);
  });
});

describe('downloadProgressText', () => {
  it('shows percent and sizes with a length, the size so far without one', () => {
    expect(downloadProgressText({ downloaded: 1048576 * 5, total: 1048576 * 20 })).toBe('25% · 5.0 MB di 20.0 MB');
    expect(downloadProgressText({ downloaded: 1572864, total: null })).toBe('1.5 MB scaricati (dimensione totale non indicata dal server)');
  });
});
