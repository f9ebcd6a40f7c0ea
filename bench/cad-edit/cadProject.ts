// The plan-editing bench's local project: the seeded 500,000-entity plan (calibrated, millimetres)
// holding 2,000 items spread over it: 1,000 placed devices, 600 zones, 300 routes, 100 dimensions.
import type { LayoutDimension } from '../../src/project/catalogue/dimensions';
import type { LayoutRoute, LayoutZone } from '../../src/project/catalogue/stores';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import type { Device } from '../../src/project/records';
import { seededRandom } from '../../src/utils/seededRandom';
import { benchPlan, PLAN_HEIGHT, PLAN_WIDTH, type BenchPlan } from '../plan-layout/benchPlan';

export const DRAWING_ID = 'bench-plan';
export const GEOMETRY_FILE_ID = 'bench-plan-geometry';

export interface CadBenchProject {
  plan: BenchPlan;
  drawing: Record<string, unknown> & { id: string };
  devices: Device[];
  zones: LayoutZone[];
  routes: LayoutRoute[];
  dimensions: LayoutDimension[];
}

export function cadBenchProject(seed = 20261217): CadBenchProject {
  const plan = benchPlan(seed);
  const rand = seededRandom(seed + 1);
  const x = () => 2000 + Math.round(rand() * (PLAN_WIDTH - 6000));
  const y = () => 2000 + Math.round(rand() * (PLAN_HEIGHT - 6000));
  const drawing = {
    id: DRAWING_ID,
    name: 'Pianta bench',
    sourceType: 'dxf',
    width: PLAN_WIDTH,
    height: PLAN_HEIGHT,
    units: 'mm',
    scale: 1,
    bounds: { minX: 0, minY: 0, maxX: PLAN_WIDTH, maxY: PLAN_HEIGHT },
    layers: plan.layers,
    geometryFileId: GEOMETRY_FILE_ID,
  };
  const devices: Device[] = Array.from({ length: 1000 }, (_, i) => ({
    ...makeDeviceRecord({ id: `dev-${i}`, typeId: i % 10 === 0 ? 'bench-switch-48' : 'bench-endpoint', x: 0, y: 0, label: `Device ${i}` }),
    layoutDrawingId: DRAWING_ID,
    layoutX: x(),
    layoutY: y(),
    layoutRotation: 0,
    layoutFloorId: null,
  }));
  const zones: LayoutZone[] = Array.from({ length: 600 }, (_, i) => {
    const [a, b, w, h] = [x(), y(), 1000 + Math.round(rand() * 3000), 1000 + Math.round(rand() * 3000)];
    return { id: `lzone-${i}`, drawingId: DRAWING_ID, name: `Zona ${i}`, points: [{ x: a, y: b }, { x: a + w, y: b }, { x: a + w, y: b + h }, { x: a, y: b + h }], color: '#22c55e', zone: '', floorId: null };
  });
  const routes: LayoutRoute[] = Array.from({ length: 300 }, (_, i) => {
    const [a, b] = [x(), y()];
    return { id: `route-${i}`, drawingId: DRAWING_ID, name: `Percorso ${i}`, points: [{ x: a, y: b }, { x: a + 3000, y: b }, { x: a + 3000, y: b + 2000 }], fromZone: '', toZone: '', signalTypes: [] };
  });
  const dimensions: LayoutDimension[] = Array.from({ length: 100 }, (_, i) => {
    const [a, b] = [x(), y()];
    return { id: `dim-${i}`, drawingId: DRAWING_ID, kind: 'aligned', a: { x: a, y: b }, b: { x: a + 2500, y: b + 500 }, offset: 400, unit: 'mm', precision: 0, text: null };
  });
  return { plan, drawing, devices, zones, routes, dimensions };
}
