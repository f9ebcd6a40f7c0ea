// The schedule on a phone: one card per row, a hundred at a time.
import { useState } from 'react';
import { translate, translateInContext } from '../../i18n';
import { INSTALL_STATUS_OPTIONS } from '../../project/cables/statuses';
import type { CableScheduleEnd, CableScheduleRow } from './cableRows';

export const CARDS_PER_PAGE = 100;

function EndLine({ label, end }: { label: string; end: CableScheduleEnd }) {
  return (
    <p className="cable-card__end">
      <strong>{label}</strong> {end.deviceLabel} · {end.portLabel}
      <span className="muted">
        {' '}
        · {end.zone || '—'}
        {end.rackName ? ` · ${end.rackName}` : ''}
      </span>
    </p>
  );
}

interface Props {
  rows: readonly CableScheduleRow[];
  canEdit: boolean;
  onShowRow: (row: CableScheduleRow) => void;
  onSetInstallStatus: (row: CableScheduleRow, status: string) => void;
}

export function CableCardList({ rows, canEdit, onShowRow, onSetInstallStatus }: Props) {
  const [shown, setShown] = useState(CARDS_PER_PAGE);
  const rest = rows.length - shown;
  return (
    <div className="cable-cards" data-role="cable-cards">
      {rows.slice(0, shown).map((row) => {
        const code = row.code || translate('senza codice');
        return (
          <article key={row.id} className="cable-card" data-row-id={row.id}>
            <button
              type="button"
              className="cable-card__open"
              aria-label={row.isBranchRow ? translate('Dettagli cavo {0}, diramazione', [code]) : translate('Dettagli cavo {0}', [code])}
              onClick={() => onShowRow(row)}
            >
              <span className="cable-card__code">{row.code || translate('(senza codice)')}</span>
              {row.isBranchRow && <span className="schedule-badge">{translate('Diramazione')}</span>}
              <span className="schedule-badge">{row.effectiveStatus ? row.effectiveStatusLabel : translate('Stato non specificato')}</span>
            </button>
            <p className="schedule-cell__signal">
              <span className="schedule-dot" style={{ background: row.signalColor }} aria-hidden />
              {row.signalLabel} · {row.distanceLabel}
            </p>
            <EndLine label={translate('Da')} end={row.from} />
            <EndLine label={translateInContext('cable-end', 'A')} end={row.to} />
            {canEdit && (
              <label className="cable-card__status">
                {translate('Stato posa')}{' '}
                <select value={row.installStatus} onChange={(e) => onSetInstallStatus(row, e.target.value)}>
                  {INSTALL_STATUS_OPTIONS.map((o) => (
                    <option key={o.value} value={o.value}>
                      {o.label}
                    </option>
                  ))}
                </select>
              </label>
            )}
          </article>
        );
      })}
      {rest > 0 && (
        <button type="button" className="button button--wide" onClick={() => setShown((n) => n + CARDS_PER_PAGE)}>
          {translate('Mostra altri ({0})', [rest])}
        </button>
      )}
    </div>
  );
}
