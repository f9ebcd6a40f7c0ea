import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { Connection, Device } from '../../../project/records';
import { cable, device } from '../../../project/testFixtures';
import { smallSchematicBundle, SMALL_PROJECT } from '../testing/schematicProjects';
import { toAspect, ZoneSchematicSheet } from './ZoneSchematicSheet';

afterEach(cleanup);

const bundle = smallSchematicBundle() as { devices: Device[]; connections: Connection[] };
const zones = SMALL_PROJECT.zones;

describe('the printed zone sheet', () => {
  it('draws the zone with its cables, codes and off-page boxes as one vector picture', () => {
    const { container } = render(
      <ZoneSchematicSheet
        devices={bundle.devices}
        connections={bundle.connections}
        zoneFilter={['zone-palco']}
        zones={zones}
        offPageReferences={[{ cableId: 'cbl-1-lan01', exit: { x: 600, y: 80 }, outward: { x: -1, y: 0 }, code: 'LAN-001' }]}
      />,
    );
    const svg = container.querySelector('svg[data-role="zone-sheet"]')!;
    expect(svg.getAttribute('data-pdf-vector')).toBe('true');
    expect(svg.querySelectorAll('[data-role="device-body"]')).toHaveLength(4);
    expect([...svg.querySelectorAll('.schematic-cable[data-role="cable"]')].map((el) => el.getAttribute('data-cable-id')).sort()).toEqual(['cbl-3-spk01', 'cbl-4-spk02']);
    const reference = svg.querySelector('[data-role="off-page-reference"]')!;
    expect(reference.textContent).toBe('LAN-001');
    expect(reference.querySelector('line')!.getAttribute('stroke-dasharray')).toBe('4 2');
  });

  it('does not print a cable between two guests of the zone; an empty zone says so', () => {
    const guestA = device('ga', 'speaker-mono', { zone: 'Altro', zoneId: null, extraZones: ['z1'], x: 0, y: 0 });
    const guestB = device('gb', 'speaker-mono', { zone: 'Altro', zoneId: null, extraZones: ['z1'], x: 300, y: 0 });
    const between = cable('c', ['ga', 'spk'], ['gb', 'spk'], { code: 'SPK-9', type: 'speaker' });
    const { container } = render(<ZoneSchematicSheet devices={[guestA, guestB]} connections={[between]} zoneFilter={['z1']} zones={[{ id: 'z1', name: 'Sala' }]} />);
    expect(container.querySelectorAll('[data-role="device-body"]')).toHaveLength(2);
    expect(container.querySelectorAll('.schematic-cable')).toHaveLength(0);
    cleanup();
    render(<ZoneSchematicSheet devices={[]} connections={[]} zoneFilter={['z1']} zones={[]} />);
    screen.getByText('Nessun dispositivo in questa zona.');
  });

  it('widens the drawing symmetrically to the paper aspect', () => {
    expect(toAspect({ x: 0, y: 0, width: 100, height: 100 }, 2, 1)).toEqual({ x: -50, y: 0, width: 200, height: 100 });
    expect(toAspect({ x: 0, y: 0, width: 100, height: 10 }, 2, 1)).toEqual({ x: 0, y: -20, width: 100, height: 50 });
  });
});
