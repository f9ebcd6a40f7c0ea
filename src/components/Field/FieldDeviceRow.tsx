// A device in the zone and device lists: label, code and type, where it is, and its status.
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { deviceRackUnits } from '../../project/rackRules';
import type { Device } from '../../project/records';
import { NO_ZONE, resolveZoneRef } from '../../project/zones';
import { COMMISSIONING_STATUS_OPTIONS, findOption } from '../Commissioning/options';
import type { FieldContext } from './fieldContext';
import { FieldRow, StatusChip } from './kit';
import { rackPosition, unitsText } from './rackPosition';

type RowContext = Pick<FieldContext, 'zones' | 'rackById' | 'accessoryById'>;

export function deviceZoneLabel(device: Device, zones: FieldContext['zones']): string {
  if (device.zoneId && zones.some((z) => z.id === device.zoneId)) return resolveZoneRef(device.zoneId, zones).label;
  const text = typeof device.zone === 'string' ? device.zone.trim() : '';
  return text === '' ? NO_ZONE : text;
}

export function deviceRowTexts(device: Device, context: RowContext): { subtitle: string; meta: string } {
  const type = getEffectiveDeviceTypeCached(device);
  const typeName = type.unresolved ? translate('Tipo mancante') : type.name;
  const subtitle = [device.uniqueCode, typeName].filter(Boolean).join(' · ');
  const meta = [deviceZoneLabel(device, context.zones)];
  const position = rackPosition(device, deviceRackUnits(device).ru, (id) => context.rackById.has(id), (id) => context.accessoryById.get(id));
  if (position) {
    meta.push(context.rackById.get(position.rackId)?.name ?? '');
    if (position.units) meta.push(unitsText(position.units));
  }
  return { subtitle, meta: meta.filter(Boolean).join(' · ') };
}

export function FieldDeviceRow({ device, context, onOpen }: { device: Device; context: RowContext; onOpen: (id: string) => void }) {
  const { subtitle, meta } = deviceRowTexts(device, context);
  const status = device.commissioningStatus ? findOption(COMMISSIONING_STATUS_OPTIONS, device.commissioningStatus) : null;
  return (
    <FieldRow
      title={device.label}
      subtitle={subtitle}
      meta={meta}
      trailing={status ? <StatusChip tone={status.tone} label={status.label} /> : undefined}
      onClick={() => onOpen(device.id)}
    />
  );
}
