// The parts every multi-sheet dialog shares: the ways of dividing the drawing, paper and
// orientation, the list of planned sheets, one selectable row each, and the footer that cancels
// or writes the PDF.
import type { ReactNode } from 'react';
import { translate, translatePlural } from '../../i18n';
import type { Paper } from '../../project/records';
import { OVERVIEW_CHOICES, PLAN_ORIENTATIONS, PLAN_PAPERS } from './planModes';

export function PlanModeButtons<Mode extends string>({ modes, mode, onChange }: { modes: ReadonlyArray<{ mode: Mode; label: string; description: string }>; mode: Mode; onChange: (mode: Mode) => void }) {
  return (
    <div className="plan-dialog__modes" role="radiogroup" aria-label={translate('Suddivisione')}>
      {modes.map((info) => (
        <button
          key={info.mode}
          type="button"
          role="radio"
          aria-checked={mode === info.mode}
          className={`button button--small ${mode === info.mode ? 'button--primary' : 'button--secondary'}`}
          title={translate(info.description)}
          onClick={() => onChange(info.mode)}
        >
          {translate(info.label)}
        </button>
      ))}
    </div>
  );
}

export function PlanPaperFields<Orientation extends string>({ paper, orientation, onPaper, onOrientation }: { paper: Paper; orientation: Orientation; onPaper: (paper: Paper) => void; onOrientation: (orientation: Orientation) => void }) {
  return (
    <>
      <label className="plan-dialog__field">
        {translate('Formato')}
        <select value={paper} onChange={(e) => onPaper(e.target.value as Paper)}>
          {PLAN_PAPERS.map((choice) => (
            <option key={choice} value={choice}>
              {choice}
            </option>
          ))}
        </select>
      </label>
      <label className="plan-dialog__field">
        {translate('Orientamento')}
        <select value={orientation} onChange={(e) => onOrientation(e.target.value as Orientation)}>
          {PLAN_ORIENTATIONS.map((o) => (
            <option key={o.value} value={o.value}>
              {translate(o.label)}
            </option>
          ))}
        </select>
      </label>
    </>
  );
}

export function PlanOverviewField<Overview extends string>({ overview, onChange }: { overview: Overview; onChange: (overview: Overview) => void }) {
  return (
    <label className="plan-dialog__field">
      {translate("Vista d'insieme")}
      <select value={overview} onChange={(e) => onChange(e.target.value as Overview)}>
        {OVERVIEW_CHOICES.map((o) => (
          <option key={o.value} value={o.value}>
            {translate(o.label)}
          </option>
        ))}
      </select>
    </label>
  );
}

export function PlanCoverIndexCheck({ checked, onChange }: { checked: boolean; onChange: (checked: boolean) => void }) {
  return (
    <label className="plan-dialog__check">
      <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} /> {translate('Copertina e indice (se più fogli)')}
    </label>
  );
}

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
