// The heat a device gives off, when it is known, and what the figure rests on.
import { translate } from '../../../i18n';
import { deviceHeatLoad, round2 } from '../../../project/power';
import type { Device } from '../../../project/records';
import './devicePower.css';

export function DeviceThermalBox({ device }: { device: Device }) {
  const load = deviceHeatLoad(device);
  if (load.heatWatts === null || load.btuPerHour === null) return null;
  return (
    <div className="details-section device-thermal-box" data-role="device-thermal-box">
      <p>
        <strong>{translate('Termico')}</strong>
      </p>
      <p data-role="thermal-load">{translate('{0} W · {1} BTU/h', [String(round2(load.heatWatts)), String(Math.round(load.btuPerHour))])}</p>
      <p className="muted">{load.source === 'POE_DRAW_FALLBACK' ? translate('Stimato da assorbimento PoE') : translate('Potenza max dispositivo')}</p>
    </div>
  );
}
