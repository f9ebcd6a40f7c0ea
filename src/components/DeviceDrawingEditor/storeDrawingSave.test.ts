import { describe, expect, it } from 'vitest';
import { ProjectStoreCore } from '../../project/storeCore';
import { device } from '../../project/testFixtures';
import { saveDeviceDrawing } from './storeDrawingSave';

const drawing = { customDrawing: { elements: [{ id: 'l', kind: 'led', x: 0.5, y: 0.5 }], bodyStyle: null } };

function store(options: { canEdit?: boolean; accessRole?: string } = {}) {
  const core = new ProjectStoreCore({ devices: [device('sw', 'switch-24p')], connections: [] }, { canEdit: options.canEdit ?? true, accessRole: options.accessRole ?? 'owner' });
  return { core, api: { canEdit: core.canEdit, dispatch: core.dispatch as never } };
}

describe("saving a device's drawing into the project", () => {
  it.each([
    ['an editable project keeps it', {}, 'sw', null, true],
    ['a read-only project refuses it', { canEdit: false }, 'sw', 'Non hai i permessi per modificare questo progetto.', false],
    ['a removed device is reported', {}, 'gone', 'Dispositivo o accessorio non trovato.', false],
  ])('%s', (_name, options, id, message, held) => {
    const { core, api } = store(options);
    expect(saveDeviceDrawing(api, id, drawing)).toBe(message);
    expect(core.getState().devices[0].customDrawing != null).toBe(held);
  });
});
