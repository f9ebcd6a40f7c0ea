import { describe, expect, it } from 'vitest';
import type { DeviceType } from '../library/types';
import { draftChanges, validateTypeDraft } from './typeDraft';

const type = (extra: Partial<DeviceType> = {}): DeviceType => ({ id: 't', name: 'Box', category: 'custom', width: 120, height: 60, color: '#334155', ru: 0, ports: [{ id: 'p1', label: 'P1', type: 'lan', side: 'right', offset: 0.5 }], ...extra });

describe('draft changes', () => {
  it.each([
    ['a field changed back to its live value leaves the draft clean', { name: 'Box' }, {}],
    ['a renamed type', { name: 'Box 2' }, { name: 'Box 2' }],
    ['ports equal apart from member order', { ports: [{ offset: 0.5, side: 'right', type: 'lan', label: 'P1', id: 'p1' }] }, {}],
    ['a field the live type lacks, set to undefined, is no change', { description: undefined }, {}],
    ['a removed field is a change', { ru: undefined }, { ru: undefined }],
    ['only the changed fields of several', { name: 'Box', width: 140, color: '#334155' }, { width: 140 }],
  ])('%s', (_name, draft, expected) => {
    expect(draftChanges(type(), draft)).toStrictEqual(expected);
  });
});

describe('draft validation', () => {
  const other = type({ id: 'o', name: 'Other' });
  const third = type({ id: 'o3', name: 'Third' });
  it.each([
    ['a valid plain type', type(), []],
    ['a blank name', type({ name: '   ' }), ['Il nome del dispositivo è obbligatorio.']],
    ['a kit turned on without components', type({ compositeComponents: [] }), ['La definizione del prodotto composito non è valida: correggi i componenti segnalati.']],
    ['a kit of two components', type({ compositeComponents: [{ role: 'TX', deviceTypeId: 'o' }, { role: 'RX', deviceTypeId: 'o3' }] }), []],
    [
      'a blank kit with a duplicate role and no name',
      type({ name: '', compositeComponents: [{ role: 'TX', deviceTypeId: 'o' }, { role: 'tx', deviceTypeId: 'o3' }] }),
      ['Il nome del dispositivo è obbligatorio.', 'La definizione del prodotto composito non è valida: correggi i componenti segnalati.'],
    ],
  ])('%s', (_name, shown, expected) => {
    expect(validateTypeDraft(shown, [other, third])).toEqual(expected);
  });
});
