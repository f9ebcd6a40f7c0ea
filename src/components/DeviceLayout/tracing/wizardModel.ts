// What the guided setup offers at each step: the project zones still to trace on the working
// floor, the region its canvas frames, and the project's devices of a traced zone.
import type { Floor, LayoutFloor, LayoutZone, Zone } from '../../../project/catalogue/stores';
import type { Rect } from '../cad/geometry';
import { floorOfZone } from './floorClaims';
import { outlineBounds } from './outlineEdits';

export type WizardStep = 1 | 2 | 3;

/** Project zones not yet traced on the floor, only those of its catalogue floor (or of none) when it has one. */
export function zonesToTrace(catalogue: readonly Zone[], floor: LayoutFloor, zones: readonly LayoutZone[], floors: readonly LayoutFloor[], catalogueFloors: readonly Floor[]): Zone[] {
  const traced = new Set(zones.filter((z) => floorOfZone(z, floors) === floor.id).map((z) => z.zone));
  const linked = floor.floorRefId ? (catalogueFloors.find((f) => f.id === floor.floorRefId) ?? null) : null;
  return catalogue.filter((z) => !traced.has(z.name) && (!linked || !z.floor || z.floor === linked.name));
}

const outlineOf = (points: ReadonlyArray<{ x: number; y: number }> | undefined) => (points && points.length >= 3 ? outlineBounds(points) : null);

/** The floors step frames the plan's crop or the whole plan; later steps the working floor, then the chosen zone. */
export function wizardFrame(step: WizardStep, drawing: { width: number; height: number; crop?: Rect | null }, floor: LayoutFloor | null, zone: LayoutZone | null): Rect {
  const whole = drawing.crop ?? { minX: 0, minY: 0, maxX: drawing.width, maxY: drawing.height };
  const floorBounds = outlineOf(floor?.points);
  if (step === 1) return whole;
  if (step === 2) return floorBounds ?? whole;
  return outlineOf(zone?.points) ?? floorBounds ?? whole;
}

interface ZonedDevice {
  zone?: string;
  extraZones?: readonly string[];
}

/** Devices whose main zone or one of whose extra zones is the project zone. */
export const devicesOfZone = <D extends ZonedDevice>(devices: readonly D[], zoneName: string): D[] =>
  devices.filter((d) => d.zone === zoneName || (Array.isArray(d.extraZones) && d.extraZones.includes(zoneName)));
