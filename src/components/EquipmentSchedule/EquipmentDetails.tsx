// The selected row's details and the way to the device in the System Schematic.
import { translate, translatePlural } from '../../i18n';
import type { EquipmentScheduleRow } from '../../project/equipmentSchedule';

const orDash = (value: string) => (value === '' ? '—' : value);

export function EquipmentDetails({ row, onClear, onOpenInSchematic }: { row: EquipmentScheduleRow | null; onClear: () => void; onOpenInSchematic: (deviceId: string) => void }) {
  if (!row) {
    return (
      <div className="equipment-details" data-role="equipment-details">
        <h3>{translate('Dettagli dispositivo')}</h3>
        <p className="muted">{translate('Seleziona un dispositivo dalla tabella per vederne i dettagli.')}</p>
      </div>
    );
  }
  const target = row.kind === 'kit' ? row.firstDeviceId : row.id;
  const openLabel = `${translate('→ Apri')} ${row.kind === 'kit' ? translate('primo componente') : translate('dispositivo')} ${translate('in System Schematic')}`;
  return (
    <div className="equipment-details" data-role="equipment-details">
      <div className="equipment-details__head">
        <h3>{row.label}</h3>
        <button type="button" className="button button--small" aria-label={translate('Chiudi')} onClick={onClear}>
          ✕
        </button>
      </div>
      {row.description && (
        <p>
          <span className="field__label">{translate('Descrizione')}</span> {row.description}
        </p>
      )}
      <p>
        <span className="field__label">{translate('Categoria')}</span> {orDash(row.category)}
      </p>
      <p>
        <span className="field__label">{`${translate('Produttore')} · ${translate('Codice prodotto')}`}</span> {`${orDash(row.manufacturer)} · ${orDash(row.partNumber)}`}
      </p>
      {row.kind === 'kit' ? (
        <>
          <p data-role="kit-quantity">
            <span className="field__label">{translate('Quantità')}</span> {translatePlural(row.quantity, '{n} kit —', '{n} kit —')} {translatePlural(row.completeCount, '{n} completo', '{n} completi')}
            {row.incompleteCount > 0 && translatePlural(row.incompleteCount, ', {n} incompleto', ', {n} incompleti')}
          </p>
          {row.status === 'corrupt' && <p className="equipment-details__warn">{translate('⚠ Relazione kit non valida su una o più istanze.')}</p>}
          {row.status === 'incomplete' && <p className="equipment-details__warn">{translate('⚠ Kit incompleto su una o più istanze.')}</p>}
          <div>
            <span className="field__label">{translate('Contenuto')}</span>
            <ul>
              {row.roleSummary.map((r) => (
                <li key={r.role} className={r.present < r.expected ? 'equipment-details__short' : undefined}>
                  {translate('{0}: {1} / {2}', [r.role, translatePlural(r.present, '{n} presente', '{n} presenti'), translatePlural(r.expected, '{n} previsto', '{n} previsti')])}
                </li>
              ))}
            </ul>
          </div>
        </>
      ) : (
        <>
          <p>
            <span className="field__label">{translate('Zona')}</span> {orDash(row.zone)}
          </p>
          <p>
            <span className="field__label">{translate('Rack')}</span> {orDash(row.rackName)}
          </p>
        </>
      )}
      <button type="button" className="button button--primary" disabled={!target} onClick={() => target && onOpenInSchematic(target)}>
        {openLabel}
      </button>
    </div>
  );
}
