import { renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { projectDeviceType } from '../../routing/projectTypes';
import type { Connection, Device } from '../../project/records';
import { smallSchematicBundle } from './testing/schematicProjects';
import { useSchematicCableRenders, type LiveInteraction } from './useSchematicCableRenders';

const bundle = smallSchematicBundle();
const devices = bundle.devices as Device[];
const shown = (bundle.connections as Connection[]).filter((c) => c.toDeviceId !== 'dev-9-gone');
const byId = <R extends { connection: { id: string } }>(renders: ReadonlyArray<R>) => new Map(renders.map((r) => [r.connection.id, r]));

describe('the routes the canvas shows', () => {
  it('during a drag keeps every render that does not touch the moved device, and re-routes only those that do', () => {
    const moved = devices.map((d) => (d.id === 'dev-6-spka2' ? { ...d, y: d.y + 300 } : d));
    const { result, rerender } = renderHook(({ list, live }: { list: Device[]; live: LiveInteraction | null }) => useSchematicCableRenders('drag', list, shown, projectDeviceType, live), {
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
