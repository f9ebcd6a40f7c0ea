import { describe, expect, it, vi } from 'vitest';
import { confirmAndDeleteDevice, confirmAndDeleteDevices, type KitInstanceRef } from './collaboratorGuards';

const devices = [
  { id: 'd1', label: 'Proiettore' },
  { id: 'k1', label: 'Amplificatore', kitRole: 'amp' },
  { id: 'd2' },
];
const kits: KitInstanceRef[] = [{ id: 'kit-1', typeName: 'Kit sala', componentDeviceIds: ['k1'] }];

describe('confirmAndDeleteDevice', () => {
  it.each([
    ['component', 'removeKitComponent'],
    [true, 'removeKitInstance'],
    [false, null],
  ] as const)('a kit component answered %s calls %s', async (answer, expected) => {
    const calls = { removeDevice: vi.fn(), removeKitComponent: vi.fn(), removeKitInstance: vi.fn() };
    const confirm = vi.fn(async (_message: string, _options?: object) => answer as boolean | string);
    const result = await confirmAndDeleteDevice({ deviceId: 'k1', devices, kits, confirm, isEditedByOthers: () => false, ...calls });
    expect(confirm).toHaveBeenCalledWith('Questo dispositivo fa parte del kit "Kit sala" — ruolo amp.', expect.objectContaining({ extraLabel: 'Elimina solo questo componente' }));
    for (const [name, fn] of Object.entries(calls)) expect(fn.mock.calls.length).toBe(name === expected ? 1 : 0);
    expect(result.ok).toBe(expected !== null);
  });

  it('asks first when a collaborator edits the device, and stops when refused', async () => {
    const removeDevice = vi.fn();
    const confirm = vi.fn(async (_message: string, _options?: object) => false as boolean | string);
    const result = await confirmAndDeleteDevice({
      deviceId: 'd1', devices, kits, confirm, isEditedByOthers: () => true,
      removeDevice, removeKitComponent: vi.fn(), removeKitInstance: vi.fn(),
    });
    expect(result).toEqual({ ok: false, reason: 'cancelled' });
    expect(removeDevice).not.toHaveBeenCalled();
  });
});

describe('confirmAndDeleteDevices', () => {
  it('deletes nothing when the selection holds a kit component, and names it', async () => {
    const removeDevices = vi.fn();
    const confirm = vi.fn(async (_message: string, _options?: object) => true as boolean | string);
    const result = await confirmAndDeleteDevices({ deviceIds: ['d1', 'k1'], devices, kits, confirm, isEditedByOthers: () => false, removeDevices });
    expect(result).toEqual({ ok: false, reason: 'kit-blocked', kitBlockers: [devices[1]] });
    expect(confirm.mock.calls[0][0]).toBe(
      'La selezione include un dispositivo che fa parte di un kit (Amplificatore). Elimina i componenti del kit singolarmente, oppure deseleziona prima di eliminare in blocco.',
    );
    expect(removeDevices).not.toHaveBeenCalled();
  });

  it('asks with the count when several are edited elsewhere, then removes all in one go', async () => {
    const removeDevices = vi.fn();
    const confirm = vi.fn(async (_message: string, _options?: object) => true as boolean | string);
    const result = await confirmAndDeleteDevices({ deviceIds: ['d1', 'd2'], devices, kits, confirm, isEditedByOthers: () => true, removeDevices });
    expect(confirm).toHaveBeenCalledWith('2 dispositivi selezionati sono modificati da un altro utente in questo momento. Eliminarli comunque?');
    expect(result).toEqual({ ok: true });
    expect(removeDevices).toHaveBeenCalledWith(['d1', 'd2']);
  });
});
