// The mounting facts a device records beside its type: DIN rail width and where its kit members sit.
import { translate } from '../../../i18n';

export const DEFAULT_DIN_MODULE_WIDTH = 2;

/** A typed DIN width: a whole number of modules, at least 1; null when the text is no such number (the field reverts). */
export function dinModuleWidthFromText(text: string): number | null {
  const value = Number(text.trim());
  return text.trim() !== '' && Number.isInteger(value) && value >= 1 ? value : null;
}

/** The stored DIN width, or the default when none (or nonsense) is stored. */
export function dinModuleWidthOf(device: { dinModuleWidth?: unknown }): number {
  const value = device.dinModuleWidth;
  return typeof value === 'number' && Number.isInteger(value) && value >= 1 ? value : DEFAULT_DIN_MODULE_WIDTH;
}

interface Placed {
  rackId?: string | null;
  rackPosition?: number | null;
  layoutDrawingId?: string | null;
}
interface Named {
  id: string;
  name?: string;
}

const nameOf = (list: ReadonlyArray<Named>, id: string): string => {
  const name = list.find((item) => item.id === id)?.name;
  return typeof name === 'string' && name !== '' ? name : '—';
};

/** Where a kit member is: its rack and unit (or "Non assegnato"), then its floor-plan drawing (or "Non posizionato"). */
export function kitMemberPlacement(member: Placed, racks: ReadonlyArray<Named>, drawings: ReadonlyArray<Named>): string {
  const position = typeof member.rackPosition === 'number' && Number.isFinite(member.rackPosition) ? String(member.rackPosition) : '—';
  const rack = member.rackId ? `${nameOf(racks, member.rackId)} · U${position}` : translate('Non assegnato');
  const drawing = member.layoutDrawingId ? translate('Disegno {0}', [nameOf(drawings, member.layoutDrawingId)]) : translate('Non posizionato');
  return `${rack} · ${drawing}`;
}
