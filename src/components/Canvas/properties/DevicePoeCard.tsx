// The PoE figures of one device: the budget it gives out and what it uses, or the power it needs
// and where that comes from.
import { translate } from '../../../i18n';
import { round2 } from '../../../project/power';
import type { Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { useProjectPoeAnalysis } from '../../../project/power/useProjectPoeAnalysis';
import './devicePower.css';

const watts = (n: number) => String(round2(n));

export function DevicePoeCard({ device }: { device: Device }) {
  const poe = useProjectPoeAnalysis();
  const { devices } = useProjectListing();
  const record = poe.devices.get(device.id);
  if (!record || record.role === 'none' || record.role === 'unknown') return null;
  const budget = poe.sources.find((source) => source.deviceId === device.id);
  const noSource = poe.warnings.some((w) => w.code === 'POE_NO_SOURCE' && w.deviceId === device.id);
  const poweredBy = record.poweredByDeviceId ? devices.find((d) => d.id === record.poweredByDeviceId) : undefined;
  const status = noSource ? translate('Nessuna sorgente') : record.poweredByDeviceId ? translate('OK') : '—';
  return (
    <div className={`details-section device-poe-card${budget?.overBudget ? ' device-poe-card--over' : ''}`} data-role="device-poe-card">
      <p>
        <strong>{translate('PoE')}</strong>
      </p>
      {budget && <p data-role="poe-budget">{translate('Budget: {0} W · In uso: {1} W · Disponibile: {2} W', [watts(budget.budgetWatts), watts(budget.allocatedWatts), watts(budget.budgetWatts - budget.allocatedWatts)])}</p>}
      {budget?.overBudget && <p className="device-poe-card__alert">{translate('⚠ Budget PoE superato')}</p>}
      {record.poeRequiredWatts > 0 && (
        <p data-role="poe-request">
          {translate('Richiesta:')} {watts(record.poeRequiredWatts)} {translate('W · Sorgente:')} {poweredBy?.label || record.poweredByDeviceId || '—'} {translate('· Stato:')} {status}
        </p>
      )}
      {noSource && <p className="device-poe-card__alert">{translate('⚠ Nessuna sorgente PoE raggiungibile')}</p>}
    </div>
  );
}
