import { describe, expect, it } from 'vitest';
import type { OrganizationDefaults } from '../templates/organizationDefaults';
import { standardsControlValue, withStandardsControl, type StandardsControl } from './standardsControls';

const loaded: OrganizationDefaults = {
  cableNumberingMode: 'zone',
  codeFormat: [{ source: 'zone', style: 'upper' }],
  tricicloBlockSize: 20,
  localCableTagEnabled: true,
  titleBlock: { drawnBy: 'Ada', scale: '1:50' },
};

describe('the standards controls', () => {
  it.each<[string, StandardsControl, string, OrganizationDefaults]>([
    ['an emptied scale removes it and keeps the other title block text', 'titleBlock.scale', '', { ...loaded, titleBlock: { drawnBy: 'Ada' } }],
    ['a note is added beside the others', 'titleBlock.notes', 'Da verificare', { ...loaded, titleBlock: { drawnBy: 'Ada', scale: '1:50', notes: 'Da verificare' } }],
    ['the app default removes the numbering mode', 'cableNumberingMode', '', { ...loaded, cableNumberingMode: undefined }],
    ['a numbering mode replaces the other', 'cableNumberingMode', 'triciclo', { ...loaded, cableNumberingMode: 'triciclo' }],
    ['the app default removes the tag choice', 'localCableTagEnabled', '', { ...loaded, localCableTagEnabled: undefined }],
    ['"No" is false, not a removal', 'localCableTagEnabled', 'false', { ...loaded, localCableTagEnabled: false }],
    ['an emptied block size removes it', 'tricicloBlockSize', '', { ...loaded, tricicloBlockSize: undefined }],
    ['a block size replaces it', 'tricicloBlockSize', '10000', { ...loaded, tricicloBlockSize: 10000 }],
    ['a block size out of range removes it', 'tricicloBlockSize', '0', { ...loaded, tricicloBlockSize: undefined }],
  ])('%s, and the code format goes back unchanged', (_name, control, text, expected) => {
    const next = withStandardsControl(loaded, control, text);
    // Removed keys are gone, not left undefined.
    expect(next).toStrictEqual(JSON.parse(JSON.stringify(expected)));
    expect(next.codeFormat).toBe(loaded.codeFormat);
    expect(loaded.titleBlock).toEqual({ drawnBy: 'Ada', scale: '1:50' });
  });

  it('emptying the last title block text removes the title block', () => {
    const next = withStandardsControl({ titleBlock: { scale: '1:50' }, codeFormat: loaded.codeFormat }, 'titleBlock.scale', '');
    expect(next).toStrictEqual({ codeFormat: loaded.codeFormat });
  });

  it.each<[StandardsControl, string]>([
    ['cableNumberingMode', 'zone'],
    ['tricicloBlockSize', '20'],
    ['localCableTagEnabled', 'true'],
    ['titleBlock.scale', '1:50'],
    ['titleBlock.notes', ''],
  ])('shows %s as %j', (control, shown) => {
    expect(standardsControlValue(loaded, control)).toBe(shown);
  });
});
