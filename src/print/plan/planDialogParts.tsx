// The parts every multi-sheet dialog shares: the list of planned sheets, one selectable row each,
// and the footer that cancels or writes the PDF.
import type { ReactNode } from 'react';
import { translate, translatePlural } from '../../i18n';

export const orientationShort = (orientation: string | null | undefined) => (orientation === 'portrait' ? translate('vert.') : translate('orizz.'));

export function PlanSheetList<Sheet extends { id: string }>({ sheets, selected, onSelect, describe }: { sheets: ReadonlyArray<Sheet>; selected: Sheet | null; onSelect: (id: string) => void; describe: (sheet: Sheet) => ReactNode }) {
  if (sheets.length === 0) return <p className="plan-dialog__note">{translate('Nessun foglio da esportare.')}</p>;
  return (
    <ul className="plan-dialog__sheets" data-role="plan-sheets">
      {sheets.map((sheet) => (
        <li key={sheet.id}>
          <button type="button" className={`plan-dialog__sheet${sheet === selected ? ' plan-dialog__sheet--selected' : ''}`} aria-pressed={sheet === selected} onClick={() => onSelect(sheet.id)}>
            <strong>{sheet.id}</strong> {describe(sheet)}
          </button>
        </li>
      ))}
    </ul>
  );
}

export function PlanDialogActions({ sheetCount, disabled, onClose, onExport }: { sheetCount: number; disabled: boolean; onClose: () => void; onExport: () => void }) {
  return (
    <div className="zone-picker__actions">
      <button type="button" className="button button--secondary" onClick={onClose}>
        {translate('Annulla')}
      </button>
      <button
        type="button"
        className="button button--primary"
        disabled={disabled}
        onClick={() => {
          onExport();
          onClose();
        }}
      >
        {translatePlural(sheetCount, '⬇ Esporta PDF ({n} foglio)', '⬇ Esporta PDF ({n} fogli)')}
      </button>
    </div>
  );
}
