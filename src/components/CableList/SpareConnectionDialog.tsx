// "+ Cavo spare": reserve capacity between two zones, without devices, one or more cables with
// consecutive codes.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { getPortTypes } from '../../library/portTypes';
import type { FloorRecord, ZoneRecord } from '../../project/zones';
import { NO_ZONE, zoneRows } from '../../project/zones';
import type { Device } from '../../project/records';
import { naturalCompare } from '../../utils/naturalOrder';
import { ZoneRowOptions } from '../controls/ZoneOptions';
import { ScheduleDialog } from './ScheduleDialog';

export const MAX_SPARE_QUANTITY = 100;

/** The quantity typed, when it is a whole number from 1 to the maximum. */
export function spareQuantityInput(text: string): number | null {
  const value = Number(text.trim());
  return text.trim() !== '' && Number.isInteger(value) && value >= 1 && value <= MAX_SPARE_QUANTITY ? value : null;
}

export interface SpareRequest {
  fromZone: string;
  toZone: string;
  fromZoneId: string | null;
  toZoneId: string | null;
  signalType: string;
  quantity: number;
}

interface Props {
  devices: ReadonlyArray<Device>;
  zones: ReadonlyArray<ZoneRecord>;
  floors: ReadonlyArray<FloorRecord>;
  onSubmit: (request: SpareRequest) => void;
  onClose: () => void;
}

export function SpareConnectionDialog({ devices, zones, floors, onSubmit, onClose }: Props) {
  const rows = useMemo(() => zoneRows(devices, zones).filter((r) => r.key !== NO_ZONE), [devices, zones]);
  const firstKey = rows[0]?.key ?? NO_ZONE;
  const signalTypes = useMemo(() => [...getPortTypes().values()].sort((a, b) => naturalCompare(a.label, b.label)), []);
  const [fromKey, setFromKey] = useState(firstKey);
  const [toKey, setToKey] = useState(firstKey);
  const [signalType, setSignalType] = useState(() => getPortTypes().keys().next().value ?? 'any');
  const [quantityText, setQuantityText] = useState('1');
  const quantity = spareQuantityInput(quantityText);
  const zoneOf = (key: string) => {
    const row = rows.find((r) => r.key === key);
    return row ? { name: row.name, id: row.id } : { name: '', id: null };
  };
  const submit = () => {
    if (quantity === null) return;
    const from = zoneOf(fromKey);
    const to = zoneOf(toKey);
    onSubmit({ fromZone: from.name, toZone: to.name, fromZoneId: from.id, toZoneId: to.id, signalType, quantity });
  };
  return (
    <ScheduleDialog title={translate('+ Cavo spare')} onClose={onClose} role="spare-dialog">
      <p className="muted">
        {translate(
          'Registra una capacità di riserva fra due zone (es. fibre spare fra Sala Regia e Rack Centrale), senza collegare dispositivi specifici. Ogni cavo compare in Cable Schedule/BOQ con una sigla propria, ma nessuna riga sul canvas di System Schematic. Se ne servono più di uno uguale, scegli la quantità: ricevono sigle consecutive.',
        )}
      </p>
      <form
        className="schedule-form"
        onSubmit={(e) => {
          e.preventDefault();
          submit();
        }}
      >
        <label className="field">
          <span className="field__label">{translate('Da Zona')}</span>
          <select className="field__input" value={fromKey} onChange={(e) => setFromKey(e.target.value)}>
            <ZoneRowOptions rows={rows} floors={floors} includeNoZone />
          </select>
        </label>
        <label className="field">
          <span className="field__label">{translate('A Zona')}</span>
          <select className="field__input" value={toKey} onChange={(e) => setToKey(e.target.value)}>
            <ZoneRowOptions rows={rows} floors={floors} includeNoZone />
          </select>
        </label>
        <label className="field">
          <span className="field__label">{translate('Tipo segnale')}</span>
          <select className="field__input" value={signalType} onChange={(e) => setSignalType(e.target.value)}>
            {signalTypes.map((t) => (
              <option key={t.id} value={t.id}>
                {t.label}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span className="field__label">{translate('Quantità')}</span>
          <input className="field__input" inputMode="numeric" value={quantityText} aria-invalid={quantity === null} onChange={(e) => setQuantityText(e.target.value)} />
        </label>
        {quantity === null && <p className="status-line status-line--error">{translate('La quantità deve essere un numero da 1 a {0}.', [MAX_SPARE_QUANTITY])}</p>}
        <div className="confirm-dialog__buttons">
          <button type="submit" className="button button--primary" disabled={quantity === null}>
            {quantity === null || quantity === 1 ? translate('Aggiungi') : translatePlural(quantity, 'Aggiungi {n} cavo', 'Aggiungi {n} cavi')}
          </button>
        </div>
      </form>
    </ScheduleDialog>
  );
}
