// The devices and modules of each panel, keeping a panel's lists from the previous index when
// they hold the same records: a change on one panel then redraws only that panel's card.
import type { Device, DinAccessory } from '../../project/records';

export interface DinPanelContents {
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<DinAccessory>;
}

const EMPTY: DinPanelContents = Object.freeze({ devices: Object.freeze([]), accessories: Object.freeze([]) });

const sameItems = <T>(a: ReadonlyArray<T>, b: ReadonlyArray<T>) => a.length === b.length && a.every((item, i) => item === b[i]);

export function dinContentsByPanel(devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>, previous?: ReadonlyMap<string, DinPanelContents>): Map<string, DinPanelContents> {
  const lists = new Map<string, { devices: Device[]; accessories: DinAccessory[] }>();
  const listOf = (id: string) => {
    let entry = lists.get(id);
    if (!entry) lists.set(id, (entry = { devices: [], accessories: [] }));
    return entry;
  };
  for (const d of devices) if (d.dinPanelId) listOf(d.dinPanelId).devices.push(d);
  for (const a of accessories) if (a.dinPanelId) listOf(a.dinPanelId).accessories.push(a);
  const out = new Map<string, DinPanelContents>();
  for (const [id, fresh] of lists) {
    const old = previous?.get(id);
    out.set(id, {
      devices: old && sameItems(old.devices, fresh.devices) ? old.devices : fresh.devices,
      accessories: old && sameItems(old.accessories, fresh.accessories) ? old.accessories : fresh.accessories,
    });
  }
  return out;
}

export const dinContentsOf = (index: ReadonlyMap<string, DinPanelContents>, panelId: string): DinPanelContents => index.get(panelId) ?? EMPTY;
