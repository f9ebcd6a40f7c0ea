// The rail's view of the canvas: the selected devices as drawn here, and the selected cable's
// manual route in this view, with the writes that go with them.
import { useMemo } from 'react';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import type { Connection, Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { resolveZoneRef, type ZoneRecord } from '../../../project/zones';
import type { Point } from '../../../routing/types';
import type { BoxPosition } from '../../../utils/boxAlignment';
import { guestZoneKey } from '../interaction/dragMath';
import { manualRouteZone } from '../interaction/routeEdit';
import { orthogonalizeRoute } from './orthogonalizeRoute';
import type { CanvasCommands } from './SchematicCommandRail';

interface Inputs {
  visibleDevices: ReadonlyArray<Device>;
  devices: ReadonlyArray<Device>;
  effectiveFilter: ReadonlyArray<string>;
  zones: ReadonlyArray<ZoneRecord>;
  resolveType: (device: Device) => EffectiveDeviceType;
  renders: ReadonlyArray<{ connection: Connection; points: Point[] }>;
  /** The cables as shown in this view (with the per-zone manual route applied). */
  shownCables: ReadonlyArray<Connection>;
}

const samePoints = (a: ReadonlyArray<Point>, b: ReadonlyArray<Point>) => a.length === b.length && a.every((p, i) => p.x === b[i].x && p.y === b[i].y);

export function useCanvasCommands({ visibleDevices, devices, effectiveFilter, zones, resolveType, renders, shownCables }: Inputs): CanvasCommands {
  const project = useProject();
  const { selection, selectedDeviceIds } = project;
  return useMemo(() => {
    const ids = selectedDeviceIds.length > 0 ? selectedDeviceIds : selection?.kind === 'device' ? [selection.id] : [];
    const selected = visibleDevices.filter((d) => ids.includes(d.id));
    const selectedBoxes = selected.map((d) => {
      const type = resolveType(d);
      return { id: d.id, x: d.x, y: d.y, width: type.width, height: type.height, rotation: d.rotation ?? 0 };
    });
    const rawOf = (id: string) => devices.find((d) => d.id === id);
    const applyPositions = (moves: BoxPosition[]) =>
      project.updateDevicePositionsBatch(moves.map((m) => ({ deviceId: m.id, x: m.x, y: m.y, zone: guestZoneKey(rawOf(m.id) ?? ({} as Device), effectiveFilter) })));

    const single = selection?.kind === 'device' && selectedDeviceIds.length < 2 ? visibleDevices.find((d) => d.id === selection.id) : undefined;
    const guestZone = single ? guestZoneKey(rawOf(single.id) ?? single, effectiveFilter) : null;
    const rotation = single ? { deviceId: single.id, degrees: single.rotation ?? 0, guestZone, guestZoneLabel: guestZone ? resolveZoneRef(guestZone, zones).label : null } : null;

    const cableId = selection?.kind === 'connection' ? selection.id : null;
    const shown = cableId ? shownCables.find((c) => c.id === cableId) : undefined;
    const stored = shown?.manualPoints && shown.manualPoints.length >= 2 ? shown.manualPoints : null;
    const live = cableId ? renders.find((r) => r.connection.id === cableId)?.points : undefined;
    const route = stored ? (live && live.length >= 2 ? live : stored) : null;
    const orthogonalize = () => {
      if (!route || !cableId) return;
      const straightened = orthogonalizeRoute(route);
      if (!samePoints(straightened, stored ?? [])) project.setManualPoints(cableId, straightened, manualRouteZone(cableId, project, effectiveFilter));
    };
    return { selectedBoxes, applyPositions, canOrthogonalize: !!route, orthogonalize, rotation };
  }, [project, selection, selectedDeviceIds, visibleDevices, devices, effectiveFilter, zones, resolveType, renders, shownCables]);
}
