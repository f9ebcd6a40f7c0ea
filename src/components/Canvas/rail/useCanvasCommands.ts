// The rail's view of the canvas: the selected devices as drawn here, and the selected cable's
// manual route in this view, with the writes that go with them.
import { useMemo, useRef } from 'react';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import type { Connection, Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { resolveZoneRef, type ZoneRecord } from '../../../project/zones';
import type { Point } from '../../../routing/types';
import type { BoxPosition } from '../../../utils/boxAlignment';
import { guestZoneKey } from '../interaction/dragMath';
import { manualRouteZone } from '../interaction/routeEdit';
import { keepIdentity } from '../viewModel';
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

/**
 * The commands change only with what is selected, as drawn: a drag of a device that is not
 * selected leaves them (and the rail that shows them) as they are. The raw devices and the project
 * are read when a command runs.
 */
export function useCanvasCommands({ visibleDevices, devices, effectiveFilter, zones, resolveType, renders, shownCables }: Inputs): CanvasCommands {
  const project = useProjectListing();
  const { selection, selectedDeviceIds } = project;
  const latest = useRef({ devices, project });
  latest.current = { devices, project };

  const ids = selectedDeviceIds.length > 0 ? selectedDeviceIds : selection?.kind === 'device' ? [selection.id] : NO_IDS;
  const selected = useKeptList(visibleDevices.filter((d) => ids.includes(d.id)));
  const single = selection?.kind === 'device' && selectedDeviceIds.length < 2 ? visibleDevices.find((d) => d.id === selection.id) : undefined;
  const rawSingle = single ? (devices.find((d) => d.id === single.id) ?? single) : undefined;
  const guestZone = rawSingle ? guestZoneKey(rawSingle, effectiveFilter) : null;
  const cableId = selection?.kind === 'connection' ? selection.id : null;
  const shown = cableId ? shownCables.find((c) => c.id === cableId) : undefined;
  const live = cableId ? renders.find((r) => r.connection.id === cableId)?.points : undefined;

  return useMemo(() => {
    const selectedBoxes = selected.map((d) => {
      const type = resolveType(d);
      return { id: d.id, x: d.x, y: d.y, width: type.width, height: type.height, rotation: d.rotation ?? 0 };
    });
    const rawOf = (id: string) => latest.current.devices.find((d) => d.id === id);
    const applyPositions = (moves: BoxPosition[]) =>
      latest.current.project.updateDevicePositionsBatch(moves.map((m) => ({ deviceId: m.id, x: m.x, y: m.y, zone: guestZoneKey(rawOf(m.id) ?? ({} as Device), effectiveFilter) })));

    const rotation = single ? { deviceId: single.id, degrees: single.rotation ?? 0, guestZone, guestZoneLabel: guestZone ? resolveZoneRef(guestZone, zones).label : null } : null;

    const stored = shown?.manualPoints && shown.manualPoints.length >= 2 ? shown.manualPoints : null;
    const route = stored ? (live && live.length >= 2 ? live : stored) : null;
    const orthogonalize = () => {
      if (!route || !cableId) return;
      const straightened = orthogonalizeRoute(route);
      const { project: present } = latest.current;
      if (!samePoints(straightened, stored ?? [])) present.setManualPoints(cableId, straightened, manualRouteZone(cableId, present.readState(), effectiveFilter));
    };
    return { selectedBoxes, applyPositions, canOrthogonalize: !!route, orthogonalize, rotation };
  }, [selected, single, guestZone, effectiveFilter, zones, resolveType, cableId, shown, live]);
}

const NO_IDS: readonly string[] = [];

/** The list of the previous render when this one holds the very same items. */
function useKeptList<T>(next: ReadonlyArray<T>): ReadonlyArray<T> {
  const previous = useRef<ReadonlyArray<T> | null>(null);
  previous.current = keepIdentity(previous.current, next);
  return previous.current;
}
