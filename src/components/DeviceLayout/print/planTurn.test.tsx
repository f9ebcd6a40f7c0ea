import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { LayoutZone } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { DEFAULT_LAYOUT_PLAN_SETTINGS } from '../../../print/deviceLayout/planDeviceLayoutSheets';
import { createDrawing, type Drawing } from '../drawing/model';
import { deviceLayoutPrintPages, type DeviceLayoutPrintInput } from './deviceLayoutPrintPages';

afterEach(cleanup);

type P = { x: number; y: number };

/** Applies an SVG transform list of translate, rotate and scale, as the browser does. */
function applyTransform(transform: string, p: P): P {
  const steps = [...transform.matchAll(/(translate|rotate|scale)\(([^)]*)\)/g)].map((m) => ({ op: m[1], args: m[2].trim().split(/[\s,]+/).map(Number) }));
  return steps.reduceRight((q, { op, args }) => {
    if (op === 'translate') return { x: q.x + args[0], y: q.y + (args[1] ?? 0) };
    if (op === 'scale') return { x: q.x * args[0], y: q.y * (args[1] ?? args[0]) };
    const a = (args[0] * Math.PI) / 180;
    const [cx, cy] = [args[1] ?? 0, args[2] ?? 0];
    const [dx, dy] = [q.x - cx, q.y - cy];
    return { x: cx + dx * Math.cos(a) - dy * Math.sin(a), y: cy + dx * Math.sin(a) + dy * Math.cos(a) };
  }, p);
}

const device = { id: 'cam', label: 'Camera', typeId: 'unknown-type', zone: '', zoneId: null, layoutDrawingId: 'd1', layoutX: 100, layoutY: 200, layoutRotation: 0 } as unknown as Device;

function input(drawing: Drawing, extra: Partial<DeviceLayoutPrintInput> = {}, zones: LayoutZone[] = []): DeviceLayoutPrintInput {
  return {
    drawings: [drawing],
    sources: { devices: [device], connections: [], racks: [], zones, floors: [], routes: [], junctions: [] },
    projectZones: [],
    projectFloors: [],
    titleBlock: { projectName: 'Teatro' },
    plan: null,
    ...extra,
  };
}

/**
 * Where the printed page puts the device, as fractions of the printed drawing's footprint: the
 * drawing's corners go through the same transform, so the page's own fit does not matter.
 */
function printedDeviceFraction(drawing: Drawing, page: ReturnType<typeof deviceLayoutPrintPages>['descriptors'][number]): P {
  const { container } = render(<>{page.render!()}</>);
  const shape = container.querySelector('[data-role="layout-print-device"]');
  expect(shape, 'the device is on the page').not.toBeNull();
  const transform = shape!.parentElement!.getAttribute('transform')!;
  const rect = shape!.querySelector('rect')!;
  // A device stands on the plan by its box's corner at (layoutX, layoutY).
  const anchor = { x: Number(rect.getAttribute('x')), y: Number(rect.getAttribute('y')) };
  const corners = [
    { x: 0, y: 0 },
    { x: drawing.width, y: drawing.height },
  ].map((p) => applyTransform(transform, p));
  const at = applyTransform(transform, anchor);
  const [minX, maxX] = [Math.min(corners[0].x, corners[1].x), Math.max(corners[0].x, corners[1].x)];
  const [minY, maxY] = [Math.min(corners[0].y, corners[1].y), Math.max(corners[0].y, corners[1].y)];
  cleanup();
  return { x: (at.x - minX) / (maxX - minX), y: (at.y - minY) / (maxY - minY) };
}

const plain = (width: number, height: number, rotation: number): Drawing => ({ ...createDrawing('dxf', width, height, null), id: 'd1', name: 'Piano terra', rotation });
const whole = (width: number, height: number) => [{ x: 0, y: 0 }, { x: width, y: 0 }, { x: width, y: height }, { x: 0, y: height }];

// The device stands at (100, 200) of a 1000 × 1000 plan, one tenth across and one fifth down. The
// screen turns the plan clockwise about its centre (CSS rotate), which carries the device to:
const screen: Array<{ rotation: number; expected: P }> = [
  { rotation: 0, expected: { x: 0.1, y: 0.2 } },
  { rotation: 90, expected: { x: 0.8, y: 0.1 } },
  { rotation: 180, expected: { x: 0.9, y: 0.8 } },
  { rotation: 270, expected: { x: 0.2, y: 0.9 } },
];

describe("a plan's own rotation in its prints", () => {
  it.each(screen)('the plan turned $rotation° prints its device where the screen shows it, on the plan page, a zone page and a multi-sheet page', ({ rotation, expected }) => {
    const drawing = plain(1000, 1000, rotation);
    const zone: LayoutZone = { id: 'z1', drawingId: 'd1', name: 'Sala', points: whole(1000, 1000), color: '#22c55e', zone: '', floorId: null };
    const single = deviceLayoutPrintPages(input(drawing, {}, [zone])).descriptors.filter((p) => p.render);
    const planned = deviceLayoutPrintPages(input(drawing, { plan: { ...DEFAULT_LAYOUT_PLAN_SETTINGS, mode: 'onePage' } })).descriptors;
    expect(single.map((p) => p.id)).toEqual(['drawing-d1', 'zone-z1']);
    expect(planned.map((p) => p.kind)).toEqual(['planSheet']);
    for (const page of [...single, ...planned]) {
      const at = printedDeviceFraction(drawing, page);
      expect(at.x, page.id).toBeCloseTo(expected.x, 6);
      expect(at.y, page.id).toBeCloseTo(expected.y, 6);
    }
  });

  it('chooses the page for the plan as it shows: a tall plan turned a quarter is wide and prints without a further turn', () => {
    const tall = plain(1000, 2000, 90);
    const page = deviceLayoutPrintPages(input(tall)).descriptors[0];
    // On screen the device at (100, 200) of the turned tall plan is nine tenths across and one tenth down.
    const at = printedDeviceFraction(tall, page);
    expect(at.x).toBeCloseTo(0.9, 6);
    expect(at.y).toBeCloseTo(0.1, 6);
    const { container } = render(<>{page.render!()}</>);
    const box = container.querySelector<HTMLElement>('[data-role="layout-print-canvas"]')!;
    expect(parseFloat(box.style.width)).toBeGreaterThan(parseFloat(box.style.height));
  });

  it('plans the multi-sheet regions over the turned plan', () => {
    const drawing: Drawing = { ...plain(60000, 40000, 90), units: 'mm', scale: 1 };
    const zone: LayoutZone = { id: 'z1', drawingId: 'd1', name: 'Sala', points: whole(20000, 10000), color: '#22c55e', zone: '', floorId: null };
    const { plan } = deviceLayoutPrintPages(input(drawing, { plan: { ...DEFAULT_LAYOUT_PLAN_SETTINGS, mode: 'zones' } }, [zone]));
    // The zone's top-left corner (0, 0) is the turned plan's top-right: x 10000…50000, y -10000…50000.
    expect(plan!.regions.get('zone:z1')!.bounds).toEqual({ minX: 40000, minY: -10000, maxX: 50000, maxY: 10000 });
    expect(plan!.sheets.every((s) => s.orientation === 'portrait' || s.viewport.maxY - s.viewport.minY <= s.viewport.maxX - s.viewport.minX)).toBe(true);
  });
});
