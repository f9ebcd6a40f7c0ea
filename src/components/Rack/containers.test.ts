import { describe, expect, it } from 'vitest';
import type { Device, RackAccessory } from '../../project/records';
import { arrangeAllContainers, arrangeContainer, clampToContainer, containedDeviceBoxes, containerBox, containerFits, type ContainedItem } from './containers';

const item = (id: string, widthMm: number | null, heightMm: number | null = 40, at?: [number, number]): ContainedItem => ({ id, widthMm, heightMm, containerX: at?.[0], containerY: at?.[1] });
const drawer = { holdsDevices: true, capacityWidthMm: 430, capacityDepthMm: 280 };

describe('what fits in a container', () => {
  it.each([
    ['a panel holds nothing', { physicalWidthMm: 100 }, { holdsDevices: false, capacityWidthMm: null, capacityDepthMm: null }, false],
    ['a shelf without capacity takes anything', { physicalWidthMm: 900, physicalDepthMm: 900 }, { holdsDevices: true, capacityWidthMm: null, capacityDepthMm: null }, true],
    ['a device of unknown size fits', {}, drawer, true],
    ['too wide', { physicalWidthMm: 431 }, drawer, false],
    ['too deep', { physicalWidthMm: 100, physicalDepthMm: 281 }, drawer, false],
    ['just fits', { physicalWidthMm: 430, physicalDepthMm: 280 }, drawer, true],
    ['depth unknown, width fits', { physicalWidthMm: 200 }, drawer, true],
  ])('%s', (_name, device, accessory, fits) => {
    expect(containerFits(device, accessory)).toBe(fits);
  });
});

describe('device boxes in a container', () => {
  it('gives a full-width container 450 mm and a half-width one 225 mm, units × 44.45 mm high', () => {
    expect(containerBox({ ru: 2, rackColumn: 'full' })).toEqual({ widthMm: 450, heightMm: 88.9 });
    expect(containerBox({ ru: 1, rackColumn: 'right' })).toEqual({ widthMm: 225, heightMm: 44.45 });
  });

  it('lays unplaced devices in a row from the left, centred, 140 × 80 mm when their size is unknown, limited to the box', () => {
    const boxes = containedDeviceBoxes([item('a', 100, 30), item('b', null, null), item('c', 500, 100)], 450, 88.9);
    expect(boxes.map((b) => [b.id, b.x, Number(b.y.toFixed(3)), b.width, Number(b.height.toFixed(3))])).toEqual([
      ['a', 2, 29.45, 100, 30],
      ['b', 104, 4.45, 140, 80],
      ['c', 246, 2, 446, 84.9],
    ]);
  });

  it('reads stored fractions as positions', () => {
    const [box] = containedDeviceBoxes([item('a', 100, 30, [0.5, 0.25])], 450, 88.9);
    expect([box.x, box.y]).toEqual([225, 22.225]);
  });

  it('keeps a dragged box inside the container and stores fractions', () => {
    const boxes = containedDeviceBoxes([item('a', 100, 30)], 450, 44.45);
    expect(clampToContainer([{ id: 'a', x: 400, y: -10 }], boxes, 450, 44.45)).toEqual([{ deviceId: 'a', containerX: 350 / 450, containerY: 0 }]);
  });
});

describe('arranging containers', () => {
  it('puts 100, 120 and 150 mm devices of a full-width drawer at 21, 140 and 279 mm on the top edge', () => {
    const result = arrangeContainer([item('c', 150, 40, [0.6, 0.5]), item('a', 100, 40, [0.1, 0.5]), item('b', 120, 40, [0.3, 0.5])], 450, 44.45);
    expect(result.requiredMm).toBeUndefined();
    expect(result.moves.map((m) => [m.deviceId, Number((m.containerX * 450).toFixed(6)), Number((m.containerY * 44.45).toFixed(6))])).toEqual([
      ['a', 21, 2],
      ['b', 140, 2],
      ['c', 279, 2],
    ]);
  });

  it('leaves 300 + 200 mm in a half-width shelf alone and says 500 mm are needed of 221', () => {
    expect(arrangeContainer([item('a', 300), item('b', 200)], 225, 44.45)).toEqual({ moves: [], requiredMm: 500, usableMm: 221 });
  });

  it('arranges every seated container with devices and names the overfull one', () => {
    const acc = (id: string, rackId: string | null, column: 'full' | 'left' = 'full', typeId = 'drawer') =>
      ({ id, typeId, rackId, rackPosition: 1, rackColumn: column, ru: 1, label: id, customText: '', logoDataUrl: null, logoFileId: null }) as RackAccessory;
    const dev = (id: string, containerId: string, widthMm: number) => ({ id, containerId, widthMm }) as unknown as Device;
    const devices = [dev('d1', 'ok', 100), dev('d2', 'full', 300), dev('d3', 'full', 200), dev('d4', 'loose', 50), dev('d5', 'panel', 50)];
    const accessories = [acc('ok', 'r1'), acc('full', 'r1', 'left'), acc('loose', null), acc('empty', 'r1'), acc('panel', 'r1', 'full', 'blank-panel')];
    const result = arrangeAllContainers(
      [{ id: 'r1' }],
      devices,
      accessories,
      (d) => item(d.id, (d as unknown as { widthMm: number }).widthMm),
      (a) => a.typeId === 'drawer',
    );
    expect(result.arranged).toBe(1);
    expect(result.moves.map((m) => m.deviceId)).toEqual(['d1']);
    expect(result.skipped.map((s) => [s.accessory.id, s.requiredMm, s.usableMm])).toEqual([['full', 500, 221]]);
  });
});
