import { renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { getEffectiveDeviceType } from '../../library/deviceTypes';
import { zoneRows } from '../../project/zones';
import { layoutCables } from '../../routing/layoutJob';
import { projectDeviceType } from '../../routing/projectTypes';
import { routeChangedCables } from '../../routing/relayout';
import type { Connection, Device } from '../../project/records';
import { smallSchematicBundle, syntheticSchematicBundle, withBusyDevice } from './testing/schematicProjects';
import { useDragCableRoutes } from './drag/useDragCableRoutes';
import { useSchematicCableRenders, type LiveInteraction } from './useSchematicCableRenders';
import { createViewModelDerivation, everyZoneFilter, type DragDisplacement } from './viewModel';

const bundle = smallSchematicBundle();
const devices = bundle.devices as Device[];
const shown = (bundle.connections as Connection[]).filter((c) => c.toDeviceId !== 'dev-9-gone');
/** The canvas's routes with the drag layers' routes of the moved cables, on the same devices. */
function useShownRoutes(key: string, list: ReadonlyArray<Device>, cables: ReadonlyArray<Connection>, live: LiveInteraction | null) {
  const shown = useSchematicCableRenders(key, list, cables, projectDeviceType, live);
  const moving = useDragCableRoutes(shown.drag, list, cables, projectDeviceType);
  return { ...shown, moving, renders: shown.drag && moving ? [...shown.drag.kept, ...moving] : shown.renders };
}
const byId = <R extends { connection: { id: string } }>(renders: ReadonlyArray<R>) => new Map(renders.map((r) => [r.connection.id, r]));

describe('the routes the canvas shows', () => {
  it('during a drag keeps every render that does not touch the moved device, and re-routes only those that do', () => {
    const moved = devices.map((d) => (d.id === 'dev-6-spka2' ? { ...d, y: d.y + 300 } : d));
    const { result, rerender } = renderHook(({ list, live }: { list: Device[]; live: LiveInteraction | null }) => useShownRoutes('drag', list, shown, live), {
      initialProps: { list: devices, live: null as LiveInteraction | null },
    });
    const before = byId(result.current.renders);
    expect(before.size).toBe(4);

    rerender({ list: moved, live: { movedIds: ['dev-6-spka2'] } });
    const during = byId(result.current.renders);
    expect(result.current.pending).toBeNull();
    for (const id of ['cbl-1-lan01', 'cbl-2-aud01', 'cbl-3-spk01']) expect(during.get(id)).toBe(before.get(id));
    expect(during.get('cbl-4-spk02')).not.toBe(before.get('cbl-4-spk02'));
    expect(during.get('cbl-4-spk02')!.points.at(-1)!.y).toBe(before.get('cbl-4-spk02')!.points.at(-1)!.y + 300);

    // Released: the whole schematic is laid out again; routes that come out the same keep their identity.
    rerender({ list: moved, live: null });
    const after = byId(result.current.renders);
    expect(after.get('cbl-1-lan01')).toBe(before.get('cbl-1-lan01'));
    expect(after.size).toBe(4);
  });
});

describe('a drag ends where a full layout of its final positions would', () => {
  const touches = (c: Connection, ids: ReadonlySet<string>) => [c.fromDeviceId, c.toDeviceId, ...(c.toEndpoints ?? []).map((b) => b.deviceId)].some((id) => !!id && ids.has(id));

  it.each([
    [11, 'device'],
    [12, 'device'],
    [13, 'group'],
    [14, 'group'],
  ] as const)('seed %i, a %s drag: provisional paths, then the routes of the newest positions, then exactly the full layout', async (seed, kind) => {
    const busy = withBusyDevice(syntheticSchematicBundle(seed, 18, 30), 6);
    const project = busy.bundle as { devices: Device[]; connections: Connection[]; zones: Array<{ id: string; name: string }> };
    const start = project.devices;
    const ids = new Set(kind === 'device' ? [busy.deviceId] : start.slice(0, 5).map((d) => d.id));
    const cables = project.connections.filter((c) => !!c.fromDeviceId && !!c.toDeviceId && start.some((d) => d.id === c.fromDeviceId) && start.some((d) => d.id === c.toDeviceId));
    const at = (step: number) => start.map((d) => (ids.has(d.id) ? { ...d, x: d.x + step * 23, y: d.y + step * 17 } : d));

    // The view model, derived move after move as the canvas does, against one derived afresh.
    const rows = zoneRows(start, project.zones);
    const inputs = (devices: Device[], drag: DragDisplacement | null) => ({
      devices, connections: project.connections, zones: project.zones, zoneRows: rows, zoneFilter: everyZoneFilter(rows), hiddenCableTypes: [],
      printAreaView: null, drag, dimmedCategories: [], attenuatedDeviceIds: null, resolveType: (d: Device) => getEffectiveDeviceType(d),
    });
    const derive = createViewModelDerivation();
    derive(inputs(start, null));

    const live: LiveInteraction = { movedIds: [...ids] };
    const { result, rerender } = renderHook(({ list, drag }: { list: Device[]; drag: LiveInteraction | null }) => useShownRoutes(`diff-${seed}`, list, cables, drag), {
      initialProps: { list: start, drag: null as LiveInteraction | null },
    });
    const steps = 12;
    for (let step = 1; step <= steps; step += 1) {
      // A device drag writes every move; a group shows its displacement until the release.
      const shown = kind === 'device' ? derive(inputs(at(step), null)) : derive(inputs(start, { deviceIds: ids, dx: step * 23, dy: step * 17 }));
      rerender({ list: shown.visibleDevices as Device[], drag: live });
      const moving = result.current.moving!;
      expect(moving.map((r) => r.connection.id).sort()).toEqual(cables.filter((c) => touches(c, ids)).map((c) => c.id).sort());
    }
    const final = at(steps);
    const shownFinal = kind === 'device' ? derive(inputs(final, null)) : derive(inputs(start, { deviceIds: ids, dx: steps * 23, dy: steps * 17 }));
    rerender({ list: shownFinal.visibleDevices as Device[], drag: live });
    // Only the answer for the newest positions is drawn: the routes the drag router finds there.
    const kept = result.current.drag!.kept;
    const expected = routeChangedCables(kept, shownFinal.visibleDevices, cables.filter((c) => touches(c, ids)), projectDeviceType);
    await waitFor(() => expect(result.current.moving).toEqual([...expected.values()]));

    rerender({ list: derive(inputs(final, null)).visibleDevices as Device[], drag: null });
    expect(result.current.drag).toBeNull();
    expect(result.current.renders).toEqual(layoutCables(final, cables, projectDeviceType));
    expect(derive(inputs(final, null))).toEqual(createViewModelDerivation()(inputs(final, null)));
  });
});
