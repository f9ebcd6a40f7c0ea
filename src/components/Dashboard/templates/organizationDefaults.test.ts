import { describe, expect, it } from 'vitest';
import { sanitizeOrganizationDefaults } from './organizationDefaults';

const part = (i: number) => ({ source: `s${i}`, style: 'upper' });

describe('sanitizeOrganizationDefaults', () => {
  it.each<[string, unknown, unknown]>([
    ['nothing', null, {}],
    ['a list', [1], {}],
    ['every valid field', { cableNumberingMode: 'zone', tricicloBlockSize: 10000, localCableTagEnabled: false, titleBlock: { scale: '1:50' } }, { cableNumberingMode: 'zone', tricicloBlockSize: 10000, localCableTagEnabled: false, titleBlock: { scale: '1:50' } }],
    ['an unknown numbering mode', { cableNumberingMode: 'free' }, {}],
    ['a block size of 0', { tricicloBlockSize: 0 }, {}],
    ['a block size of 10001', { tricicloBlockSize: 10001 }, {}],
    ['a block size of 2.5', { tricicloBlockSize: 2.5 }, {}],
    ['a tag flag that is text', { localCableTagEnabled: 'true' }, {}],
    ['a code format part without style', { codeFormat: [part(1), { source: 'x' }] }, {}],
    ['nine code format parts, extra members dropped', { codeFormat: Array.from({ length: 9 }, (_, i) => ({ ...part(i), extra: 1 })) }, { codeFormat: Array.from({ length: 8 }, (_, i) => part(i)) }],
    ['title block texts trimmed, blanks and long texts dropped', { titleBlock: { drawnBy: '  Ada ', scale: '   ', notes: 'x'.repeat(201), other: 'y' } }, { titleBlock: { drawnBy: 'Ada' } }],
    ['a title block with nothing left', { titleBlock: { scale: '' } }, {}],
  ])('%s', (_name, value, expected) => {
    expect(sanitizeOrganizationDefaults(value)).toEqual(expected);
  });
});
