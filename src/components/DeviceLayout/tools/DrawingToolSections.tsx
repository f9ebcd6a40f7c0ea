// The tools panel's sections of crop, calibration and measure: what the draft asks for next and
// the buttons that store it or drop it.
import { translate } from '../../../i18n';
import { CALIBRATION_UNITS, type Bounds, type DrawingUnit } from '../drawing/model';
import { pairLength, type PointPair } from './drawingDrafts';

export function CropSection({ draft, hasCrop, onConfirm, onCancel, onRemove }: { draft: Bounds | null; hasCrop: boolean; onConfirm(): void; onCancel(): void; onRemove(): void }) {
  return (
    <section className="device-layout__section" data-role="crop-section">
      <h4>{translate('Ritaglio')}</h4>
      {draft ? (
        <div className="device-layout__row">
          <button type="button" className="button button--primary" onClick={onConfirm}>
            {translate('✓ Conferma')}
          </button>
          <button type="button" className="button" onClick={onCancel}>
            {translate('✕ Annulla')}
          </button>
        </div>
      ) : (
        <p>{translate('Trascina sul disegno per selezionare l’area.')}</p>
      )}
      {hasCrop && (
        <button type="button" className="button" onClick={onRemove}>
          {translate('Rimuovi ritaglio corrente')}
        </button>
      )}
    </section>
  );
}

interface CalibrationProps {
  draft: PointPair;
  distance: string;
  unit: DrawingUnit;
  canSave: boolean;
  onDistance(text: string): void;
  onUnit(unit: DrawingUnit): void;
  onSave(): void;
  onCancel(): void;
}

export function CalibrationSection({ draft, distance, unit, canSave, onDistance, onUnit, onSave, onCancel }: CalibrationProps) {
  return (
    <section className="device-layout__section" data-role="calibration-section">
      <h4>{translate('Calibrazione scala')}</h4>
      {!draft.a && <p>{translate('Clicca il primo punto sul disegno.')}</p>}
      {draft.a && !draft.b && <p>{translate('Clicca il secondo punto.')}</p>}
      {draft.b && (
        <>
          <label className="field">
            <span className="field__label">{translate('Distanza reale tra i due punti:')}</span>
            <span className="device-layout__row">
              <input
                className="field__input"
                type="text"
                inputMode="decimal"
                data-role="calibration-distance"
                placeholder={translate('es. 4.2')}
                value={distance}
                onChange={(e) => onDistance(e.target.value)}
              />
              <select className="field__input" data-role="calibration-unit" aria-label={translate('Unità')} value={unit} onChange={(e) => onUnit(e.target.value as DrawingUnit)}>
                {CALIBRATION_UNITS.map((u) => (
                  <option key={u} value={u}>
                    {u}
                  </option>
                ))}
              </select>
            </span>
          </label>
          <button type="button" className="button button--primary" disabled={!canSave} onClick={onSave}>
            {translate('✓ Calibra')}
          </button>
        </>
      )}
      {draft.a && (
        <button type="button" className="button" onClick={onCancel}>
          {translate('✕ Annulla')}
        </button>
      )}
    </section>
  );
}

export function MeasureSection({ draft, calibrated, format, onClear }: { draft: PointPair; calibrated: boolean; format(length: number): string; onClear(): void }) {
  const length = pairLength(draft);
  return (
    <section className="device-layout__section" data-role="measure-section">
      <h4>{translate('Misura')}</h4>
      {!calibrated ? (
        <p>{translate('Calibra questo disegno per poter misurare le distanze.')}</p>
      ) : length === null ? (
        <p>{draft.a ? translate('Clicca il secondo punto.') : translate('Clicca il primo punto.')}</p>
      ) : (
        <>
          <p className="device-layout__name" data-role="measure-result">
            {format(length)}
          </p>
          <button type="button" className="button" onClick={onClear}>
            {translate('Nuova misura')}
          </button>
        </>
      )}
    </section>
  );
}
