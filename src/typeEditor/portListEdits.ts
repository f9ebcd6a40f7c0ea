// The edits of a port list, kept apart from the editor that shows them: a new port, a field set or
// cleared, a port moved to another side, the even spread of one side, and the groups by side.
import { offsetForNewPort, redistributePortOffsets } from '../library/portGeometry';
import type { Port, PortType } from '../library/types';
import { randomBase36 } from '../utils/randomIds';
import { naturalCompare } from '../utils/naturalOrder';
import { sourceText } from '../i18n/sourceText';

/** The sides in the order the editor lists their groups. */
export const PORT_SIDES = ['top', 'right', 'bottom', 'left'] as const;

/** Stored values and labels of the option lists; the stored texts never change with the language. */
export const SPEED_OPTIONS: ReadonlyArray<{ value: string; label: string; translated?: boolean }> = [
  { value: '10/100M', label: '10/100M' },
  { value: '1G', label: '1G' },
  { value: '2.5G', label: '2.5G' },
  { value: '5G', label: '5G' },
  { value: '10G', label: '10G' },
  { value: 'HDBaseT', label: sourceText('HDBaseT'), translated: true },
];
export const POE_CLASS_OPTIONS: ReadonlyArray<{ value: string; label: string; translated?: boolean }> = [
  { value: 'PoE', label: 'PoE' },
  { value: 'PoE+', label: 'PoE+' },
  { value: 'PoE++', label: 'PoE++' },
  { value: 'PoE Ultra', label: 'PoE Ultra' },
  { value: 'Passivo', label: sourceText('Passivo'), translated: true },
];
export const POE_DIRECTION_OPTIONS: ReadonlyArray<{ value: string; label: string }> = [
  { value: 'out', label: sourceText('Eroga (verso l’altro capo)') },
  { value: 'in', label: sourceText('Assorbe (da questa porta)') },
];

/** Only ports of these types carry a speed and a PoE class. */
export const hasNetworkFields = (port: Pick<Port, 'type'>): boolean => port.type === 'lan' || port.type === 'dante';

/** A new port on the right side, in the widest gap there, labelled after the count. */
export function newPort(ports: ReadonlyArray<Port>, now: number = Date.now(), random: (length: number) => string = randomBase36): Port {
  return {
    id: `custom-port-${now.toString(36)}-${random(4)}`,
    label: `P${ports.length + 1}`,
    type: 'any',
    side: 'right',
    offset: offsetForNewPort(ports, 'right'),
  };
}

/** The optional fields a choice can set; an empty choice removes the field. */
export type OptionalPortField = 'speed' | 'poeClass' | 'poeDirection' | 'connector';

export function setPortField(ports: ReadonlyArray<Port>, id: string, field: OptionalPortField, value: string): Port[] {
  return ports.map((p) => {
    if (p.id !== id) return p;
    if (value !== '') return { ...p, [field]: value };
    const { [field]: _removed, ...rest } = p;
    return rest as Port;
  });
}

export function updatePort(ports: ReadonlyArray<Port>, id: string, patch: Partial<Pick<Port, 'label' | 'type'>>): Port[] {
  return ports.map((p) => (p.id === id ? { ...p, ...patch } : p));
}

/** A port moved to another side goes into the widest gap among the ports already there. */
export function movePortToSide(ports: ReadonlyArray<Port>, id: string, side: string): Port[] {
  const port = ports.find((p) => p.id === id);
  if (!port || port.side === side) return [...ports];
  const offset = offsetForNewPort(
    ports.filter((p) => p.id !== id),
    side,
  );
  return ports.map((p) => (p.id === id ? { ...p, side, offset } : p));
}

/** A typed offset, kept within 0..1 to two decimals; null when the text is no number. */
export function offsetFromText(text: string): number | null {
  const value = Number(text.trim().replace(',', '.'));
  if (text.trim() === '' || !Number.isFinite(value)) return null;
  return Math.round(Math.min(1, Math.max(0, value)) * 100) / 100;
}

export function setPortOffset(ports: ReadonlyArray<Port>, id: string, offset: number): Port[] {
  return ports.map((p) => (p.id === id ? { ...p, offset } : p));
}

/** Even offsets along one side; the other sides stay as they are. */
export function distributeSide(ports: ReadonlyArray<Port>, side: string): Port[] {
  return redistributePortOffsets(ports, [side]);
}

export function removePort(ports: ReadonlyArray<Port>, id: string): Port[] {
  return ports.filter((p) => p.id !== id);
}

/** The ports grouped by side in the editor's order; sides without ports are left out. */
export function portsBySide(ports: ReadonlyArray<Port>): Array<{ side: string; ports: Port[] }> {
  return PORT_SIDES.map((side) => ({ side: side as string, ports: ports.filter((p) => p.side === side) })).filter((g) => g.ports.length > 0);
}

/** Every port type, by the natural order of its short label. */
export function portTypeChoices(types: Iterable<PortType>): PortType[] {
  return [...types].sort((a, b) => naturalCompare(a.shortLabel, b.shortLabel));
}
