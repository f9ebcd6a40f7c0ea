// A dragged vertex snaps as the CAD layer's points do, with the saved CAD settings, to the other
// things of the plan.
import type { CadItem } from '../cad/cadItems';
import type { XY } from '../cad/geometry';
import { gridStepUnits, loadCadSettings } from '../snap/cadSettings';
import { gridSnapProvider, keyPointSnapProvider, objectSnapProvider, type SnapProvider } from '../snap/providers';
import { snapPoint } from '../snap/snap';

export function snapVertex(point: XY, targets: readonly CadItem[], viewScale: number, mmPerUnit: number | null): XY {
  const settings = loadCadSettings();
  if (!settings.snapEnabled) return point;
  const providers: SnapProvider[] = [];
  const step = gridStepUnits(settings, mmPerUnit);
  if (settings.snapGrid && step > 0) providers.push(gridSnapProvider(step));
  if (settings.snapObjects) providers.push(objectSnapProvider(targets));
  if (settings.snapKeyPoints) providers.push(keyPointSnapProvider(targets));
  const s = snapPoint(point, targets, providers, settings.snapTolerancePx / viewScale, { keyPoints: settings.snapKeyPoints, intersections: settings.snapIntersections });
  return { x: s.x, y: s.y };
}
