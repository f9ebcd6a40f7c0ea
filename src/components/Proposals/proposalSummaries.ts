// The one-line summaries a proposal carries, composed in the proposer's language and stored as
// written, so that whoever decides reads what the technician saw.
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { installStatusLabel } from '../../project/cables/statuses';
import type { Device } from '../../project/records';
import { portDisplayNames } from '../../project/zones';

const quoted = (text: string) => `"${text}"`;
const cableCode = (code: string) => code || translate('(senza codice)');

/** A port as its device's type names it, else its id. */
export function portNameOn(device: Device | null | undefined, portId: string | null | undefined): string {
  const id = portId ?? '';
  if (!device) return id;
  const named = portDisplayNames(getEffectiveDeviceTypeCached(device).ports).find((p) => p.id === id);
  return named?.display || id;
}

/** "Cavo PA-01: stato posa "Da posare" → "Posato"". */
export function installStatusSummary(code: string, from: string, to: string): string {
  return translate('Cavo {0}: stato posa {1} → {2}', [cableCode(code), quoted(installStatusLabel(from)), quoted(installStatusLabel(to))]);
}

export interface RepatchTarget {
  currentPortId: string | null;
  newDevice: Device | null | undefined;
  newDeviceId: string;
  newPortId: string;
}

/** "Cavo PA-01: destinazione "Switch / LAN 1" → "Camera / LAN"". */
export function describeRepatch(
  row: { code: string; to: { device: Device | null; deviceLabel: string } },
  { currentPortId, newDevice, newDeviceId, newPortId }: RepatchTarget,
): string {
  const current = `${row.to.deviceLabel} / ${portNameOn(row.to.device, currentPortId)}`;
  const next = `${newDevice?.label || newDeviceId} / ${portNameOn(newDevice, newPortId)}`;
  return translate('Cavo {0}: destinazione {1} → {2}', [cableCode(row.code), quoted(current), quoted(next)]);
}

/** "Switch core: da "Non in rack" a "Rack A · U12"". */
export function rackSlotSummary(deviceLabel: string, fromPlace: string, toPlace: string): string {
  return translate('{0}: da {1} a {2}', [deviceLabel, quoted(fromPlace), quoted(toPlace)]);
}
