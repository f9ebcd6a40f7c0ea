import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { heatLoadSummary } from '../../project/power';
import { installPowerTypes } from '../../project/power/powerFixtures';
import type { Device, RackAccessory } from '../../project/records';
import { cable, device } from '../../project/testFixtures';
import { RackStats } from './RackStats';

beforeEach(() => {
  resetLibraryEntries();
  installPowerTypes();
});
afterEach(cleanup);

const inRack = (id: string, typeId: string, position: number, fields: Partial<Device> = {}) => device(id, typeId, { rackId: 'r1', rackPosition: position, label: id, ...fields });
const mains = (n: number) => Array.from({ length: n }, (_, i) => inRack(`m${i + 1}`, 'mains-box', i + 1));
const strip = (id: string, fields: Partial<RackAccessory> = {}): RackAccessory =>
  ({ id, typeId: 'power-strip', rackId: 'r1', rackPosition: 40, rackColumn: 'full', ru: 1, label: 'Ciabatta', customText: '', logoDataUrl: null, logoFileId: null, ...fields }) as RackAccessory;

function stats(devices: Device[], accessories: RackAccessory[] = [], connections = [] as ReturnType<typeof cable>[]) {
  const { container } = render(<RackStats rack={{ id: 'r1', outletsPerStrip: 8 }} devices={devices} connections={connections} accessories={accessories} />);
  const text = (stat: string) => [...container.querySelectorAll(`[data-stat="${stat}"]`)].map((el) => el.textContent);
  return { container, text };
}

describe('the power summary of a rack', () => {
  it('estimates two strips of 8 for 9 mains-powered devices', () => {
    const { text, container } = stats(mains(9));
    expect(text('power')).toEqual(['360 W']);
    expect(text('outlets')).toEqual(['9']);
    expect(text('strips')).toEqual(['2']);
    expect(container.textContent).toContain('Ciabatte (8p, stima)');
  });

  it('counts a placed strip without outlet count as 8 and says one outlet is missing', () => {
    const { text, container } = stats(mains(9), [strip('s1')]);
    expect(container.textContent).toContain('Ciabatte (1) — 8 prese');
    expect(text('strips')).toEqual(['mancano 1']);
  });

  it('gives the heat of the known devices, names its watts, and counts those of unknown type', () => {
    const devices = [...mains(2), inRack('mystery', 'no-such-type', 5), inRack('cam', 'poe-camera', 6, { customWattsMax: 0 })];
    const { text, container } = stats(devices);
    expect(text('heat')).toEqual([`${Math.round(80 * 3.412141633)} BTU/h`]);
    expect(container.querySelector('[data-stat="heat"]')!.getAttribute('title')).toBe('80 W noti');
    expect(text('unknown-heat')).toEqual(['1 dispositivo senza dato termico']);
    // The unknown type has no figure at all, not a known 0 W.
    expect(heatLoadSummary(devices)).toMatchObject({ knownWatts: 80, knownDeviceCount: 3, unknownDeviceCount: 1 });
  });

  it('shows each PoE switch of the rack with used over supply, highlighted over budget', () => {
    const devices = [inRack('sw', 'poe-switch', 1, { label: 'Switch A' }), ...['c1', 'c2', 'c3'].map((id) => device(id, 'poe-camera'))];
    const cables = ['c1', 'c2', 'c3'].map((id, i) => cable(`k${i}`, ['sw', `p${i + 1}`], [id, 'lan']));
    const { container } = stats(devices, [], cables);
    const poe = container.querySelector('[data-stat="poe"]')!;
    expect(poe.textContent).toBe('PoE Switch A76.5/60 W');
    expect(poe.className).toBe('rack-stats__over');
    // Powered over PoE by a switch of this rack, the cameras need no outlet; the switch does.
    expect(container.querySelector('[data-stat="outlets"]')!.textContent).toBe('1');
  });
});
