import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { installProjectNeighbours } from '../neighbours';
import { cable, device, project } from '../testFixtures';
import { planDeviceTypeReplacement } from '../typeReplacement';
import { poeBudgetChanges } from './poeBudgetChanges';
import { installPowerTypes } from './powerFixtures';

let restore: () => void = () => {};
beforeEach(() => {
  resetLibraryEntries();
  installPowerTypes();
  // As at start-up: the replacement plan asks the power planning for the budget changes.
  restore = installProjectNeighbours({ poeBudgetChanges });
});
afterEach(() => restore());

// A 60 W switch with two cameras, and an injector feeding a third camera.
const devices = [device('sw', 'poe-switch', { label: 'Switch' }), device('a', 'poe-camera'), device('b', 'poe-camera'), device('inj', 'poe-injector', { label: 'Iniettore' }), device('c', 'poe-camera')];
const cables = [cable('k1', ['sw', 'p1'], ['a', 'lan']), cable('k2', ['sw', 'p2'], ['b', 'lan']), cable('k3', ['sw', 'p3'], ['inj', 'in']), cable('k4', ['inj', 'out'], ['c', 'lan'])];
const swapped = (id: string, typeId: string) => devices.map((d) => (d.id === id ? { ...d, typeId } : d));

describe('PoE budget changes of a product replacement', () => {
  it('shows the switch going over budget when a camera is replaced by a hungrier one', () => {
    const plan = planDeviceTypeReplacement(project({ devices, connections: cables }), { deviceId: 'a', newTypeId: 'poe-camera-hd', portMap: { lan: 'lan' } });
    expect(plan.ok).toBe(true);
    expect(plan.summary?.poe).toEqual([{ sourceId: 'sw', label: 'Switch', budgetBefore: 60, allocatedBefore: 57, budgetAfter: 60, allocatedAfter: 71.5, overAfter: true }]);
  });

  it.each([
    ['a camera behind an injector lists the injector and the switch at the root', 'c', 'poe-camera-hd', [['sw', 57, 57], ['inj', 25.5, 40]]],
    ['a switch replaced by a box without PoE leaves its budget at 0', 'sw', 'mains-box', [['sw', 57, 0]]],
    ['a device that neither gives nor takes PoE has no budget to show', 'b', 'passive', [['sw', 57, 31.5]]],
  ])('%s', (_name, id, typeId, expected) => {
    const changes = poeBudgetChanges(devices, cables, swapped(id, typeId), cables, id);
    expect(changes.map((c) => [c.sourceId, c.allocatedBefore, c.allocatedAfter])).toEqual(expected);
  });
});
