// What the arrangement rail acts on and what it reports: the container in question, the devices it
// moves (aligned or distributed inside the box), and the notice after arranging every drawer.
import { translate, translatePlural } from '../../i18n';
import { getRackAccessoryType } from '../../library/accessories';
import type { Device, RackAccessory } from '../../project/records';
import { alignBoxes, distributeBoxes, type AlignMode } from '../../utils/boxAlignment';
import { clampToContainer, containedDeviceBoxes, containedItem, containerBox, type ContainerMove, type SkippedContainer } from './containers';

export interface RailTarget {
  container: RackAccessory;
  devices: Device[];
  scope: 'selection' | 'all';
}

/** The selected drawer or shelf, or the container of the selected contained device. */
export function railTarget(
  selected: { kind: 'device' | 'accessory'; id: string } | null,
  selectedContained: ReadonlySet<string>,
  devices: ReadonlyArray<Device>,
  accessories: ReadonlyArray<RackAccessory>,
): RailTarget | null {
  let containerId: string | null = null;
  if (selected?.kind === 'accessory') containerId = selected.id;
  else if (selected?.kind === 'device') containerId = devices.find((d) => d.id === selected.id)?.containerId ?? null;
  if (!containerId && selectedContained.size) containerId = devices.find((d) => selectedContained.has(d.id))?.containerId ?? null;
  const container = containerId ? accessories.find((a) => a.id === containerId) : undefined;
  if (!container || !getRackAccessoryType(container.typeId)?.holdsDevices) return null;
  const inside = devices.filter((d) => d.containerId === container.id);
  const chosen = inside.filter((d) => selectedContained.has(d.id));
  return chosen.length >= 2 ? { container, devices: chosen, scope: 'selection' } : { container, devices: inside, scope: 'all' };
}

export function railMoves(target: RailTarget, operation: { align: AlignMode } | { distribute: 'x' | 'y' }, everyDevice: ReadonlyArray<Device>): ContainerMove[] {
  const box = containerBox(target.container);
  const all = everyDevice.filter((d) => d.containerId === target.container.id);
  const boxes = containedDeviceBoxes(all.map(containedItem), box.widthMm, box.heightMm);
  const ids = new Set(target.devices.map((d) => d.id));
  const chosen = boxes.filter((b) => ids.has(b.id));
  const moved = 'align' in operation ? alignBoxes(chosen, operation.align) : distributeBoxes(chosen, operation.distribute);
  return clampToContainer(moved, boxes, box.widthMm, box.heightMm);
}

export function containerName(accessory: RackAccessory): string {
  return accessory.label || getRackAccessoryType(accessory.typeId)?.name || translate('contenitore');
}

export function arrangeNotice(arranged: number, skipped: ReadonlyArray<SkippedContainer>, rackName: (id: string) => string): { text: string; warning: boolean } {
  const head = arranged > 0 ? translatePlural(arranged, '{n} contenitore disposto.', '{n} contenitori disposti.') : translate('Nessun contenitore da disporre.');
  if (!skipped.length) return { text: head, warning: false };
  const entries = skipped.map((s) => translate('{0} — servono {1} mm su {2} mm', [`${containerName(s.accessory)} (${rackName(s.rackId)})`, Math.round(s.requiredMm), Math.round(s.usableMm)]));
  return { text: `${head} ${translate('Non modificati, i dispositivi non entrano in una riga: {0}.', [entries.join('; ')])}`, warning: true };
}
