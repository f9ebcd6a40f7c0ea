import { describe, expect, it } from 'vitest';
import { ProjectStoreCore } from '../../project/storeCore';
import { device } from '../../project/testFixtures';
import { saveProjectDrawing } from './storeDrawingSave';

const drawing = { customDrawing: { elements: [{ id: 'l', kind: 'led', x: 0.5, y: 0.5 }], bodyStyle: null } };
const drawer = { id: 'dr', typeId: 'drawer-1u', rackId: null, rackPosition: null, rackColumn: 'full', ru: 1, label: '', customText: '', logoDataUrl: null, logoFileId: null };

function store(options: { canEdit?: boolean } = {}) {
  const core = new ProjectStoreCore(
    { devices: [device('sw', 'switch-24p')], connections: [], rackAccessories: [drawer] } as never,
    { canEdit: options.canEdit ?? true, accessRole: 'owner' },
  );
  return { core, api: { canEdit: core.canEdit, dispatch: core.dispatch as never } };
}

describe("saving a device's or an accessory's drawing into the project", () => {
  it.each([
    ['an editable project keeps a device drawing', 'device', {}, 'sw', null, true],
    ['an editable project keeps an accessory drawing', 'accessory', {}, 'dr', null, true],
    ['a read-only project refuses it', 'device', { canEdit: false }, 'sw', 'Non hai i permessi per modificare questo progetto.', false],
    ['a read-only project refuses an accessory drawing', 'accessory', { canEdit: false }, 'dr', 'Non hai i permessi per modificare questo progetto.', false],
    ['a removed device is reported', 'device', {}, 'gone', 'Dispositivo o accessorio non trovato.', false],
    ['a removed accessory is reported', 'accessory', {}, 'gone', 'Dispositivo o accessorio non trovato.', false],
  ] as const)('%s', (_name, kind, options, id, message, held) => {
    const { core, api } = store(options);
    expect(saveProjectDrawing(api, kind, id, drawing)).toBe(message);
    const owner = kind === 'device' ? core.getState().devices[0] : core.getState().rackAccessories[0];
    expect(owner.customDrawing != null).toBe(held);
  });
});
