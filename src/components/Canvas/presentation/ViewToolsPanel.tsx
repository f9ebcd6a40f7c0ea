// The view panel of phone layouts: a toggle that opens the view's sections in place, with the
// active-filters chip and "Mostra tutto" beside it while filters hide or dim something.
import { useState, type ReactNode } from 'react';
import { translate } from '../../../i18n';

/** "Filtri attivi" with "Mostra tutto", shown while filters are active. */
export function ActiveFilters({ onShowAll }: { onShowAll?: () => void }) {
  return (
    <div className="view-tools__active" data-role="filters-active">
      <span className="view-tools__chip" title={translate('Alcuni elementi sono nascosti o attenuati dai filtri visivi')}>
        {translate('Filtri attivi')}
      </span>
      {onShowAll && (
        <button type="button" className="button button--small" title={translate('Mostra tutto (rimuove i filtri visivi)')} onClick={onShowAll}>
          {translate('Mostra tutto')}
        </button>
      )}
    </div>
  );
}

export function ViewToolsPanel({ filtersActive, onShowAll, children }: { filtersActive: boolean; onShowAll?: () => void; children: ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <div className={`view-tools-panel${open ? ' is-open' : ''}`} data-role="view-tools-panel">
      <div className="view-tools-panel__head">
        <button
          type="button"
          className="button button--small"
          aria-expanded={open}
          title={translate('Vista: qualità di visualizzazione, filtri visivi, viste salvate, navigatore')}
          onClick={() => setOpen((isOpen) => !isOpen)}
        >
          {translate('Vista {0}', [open ? '▴' : '▾'])}
        </button>
        {filtersActive && <ActiveFilters onShowAll={onShowAll} />}
      </div>
      {open && <div className="view-tools-panel__body">{children}</div>}
    </div>
  );
}
