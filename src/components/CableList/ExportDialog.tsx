// "Esporta / Stampa Cable Schedule": the visible or the selected rows, with the chosen columns in
// the table's order, under the current grouping and sort, as CSV or Excel (and, where the
// workspace offers printing, as a print or a PDF).
import { useState } from 'react';
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { csvBlob } from '../../utils/csv';
import { saveBlobAs } from '../files/fileService';
import type { CableScheduleRow } from './cableRows';
import type { CableColumn } from './cableColumns';
import type { RowRule } from './rowRules';
import { cableScheduleCsv, cableScheduleXlsx, DEFAULT_DOCUMENT_TYPE, exportFileBase, xlsxBlob } from './scheduleExports';
import type { GroupBy, SortDir } from './scheduleOrder';
import { ScheduleDialog } from './ScheduleDialog';

export interface SchedulePrintRequest {
  rows: CableScheduleRow[];
  columns: CableColumn[];
  documentType: string;
  groupBy: GroupBy;
  sortKey: string | null;
  sortDir: SortDir;
  /** For a PDF: the file name. */
  fileName?: string;
}

interface Props {
  visibleRows: readonly CableScheduleRow[];
  selectedRows: readonly CableScheduleRow[];
  /** Every column in the table's current order, and the ones shown now. */
  orderedColumns: readonly CableColumn[];
  visibleKeys: ReadonlySet<string>;
  groupBy: GroupBy;
  sortKey: string | null;
  sortDir: SortDir;
  titleBlock: TitleBlock;
  rules: readonly RowRule[];
  onClose: () => void;
  onFailure: (message: string) => void;
  onRequestPrint?: (request: SchedulePrintRequest) => void;
  onRequestPdf?: (request: SchedulePrintRequest) => void;
}

export function ExportDialog(props: Props) {
  const { visibleRows, selectedRows, orderedColumns } = props;
  const [documentType, setDocumentType] = useState(DEFAULT_DOCUMENT_TYPE);
  const [onlySelected, setOnlySelected] = useState(selectedRows.length > 0);
  const [chosen, setChosen] = useState<ReadonlySet<string>>(() => new Set(props.visibleKeys));
  const [busy, setBusy] = useState(false);
  const rows = onlySelected ? selectedRows : visibleRows;
  const columns = orderedColumns.filter((c) => chosen.has(c.key));
  const disabled = busy || rows.length === 0 || columns.length === 0;
  const base = exportFileBase(documentType);
  const request = (): SchedulePrintRequest => ({ rows: [...rows], columns, documentType, groupBy: props.groupBy, sortKey: props.sortKey, sortDir: props.sortDir });

  const run = async (work: () => Promise<void>) => {
    setBusy(true);
    try {
      await work();
      props.onClose();
    } catch (error) {
      props.onFailure(translate('Esportazione non riuscita: {0}', [error instanceof Error ? error.message : String(error)]));
      setBusy(false);
    }
  };
  const exportCsv = () => run(() => saveBlobAs(csvBlob(cableScheduleCsv(rows, columns, props.groupBy, props.sortKey ?? undefined, props.sortDir)), `${base}.csv`));
  const exportXlsx = () =>
    run(async () => {
      const header = { documentType, projectName: props.titleBlock.projectName, client: props.titleBlock.client, logoDataUrl: props.titleBlock.logoDataUrl };
      const bytes = await cableScheduleXlsx(rows, columns, header, props.rules, props.groupBy, props.sortKey ?? undefined, props.sortDir);
      await saveBlobAs(xlsxBlob(bytes), `${base}.xlsx`);
    });
  const toggle = (key: string, on: boolean) => {
    const next = new Set(chosen);
    if (on) next.add(key);
    else next.delete(key);
    setChosen(next);
  };

  return (
    <ScheduleDialog title={translate('Esporta / Stampa Cable Schedule')} onClose={props.onClose} wide role="export-dialog">
      <label className="field">
        <span className="field__label">{translate('Tipo di documento (intestazione)')}</span>
        <input className="field__input" value={documentType} onChange={(e) => setDocumentType(e.target.value)} />
        <span className="muted">{translate('Logo, progetto e cliente vengono dal cartiglio del progetto.')}</span>
      </label>
      <fieldset className="schedule-form__group">
        <legend>{translate('Cavi da includere')}</legend>
        <label>
          <input type="radio" name="export-rows" checked={!onlySelected} onChange={() => setOnlySelected(false)} /> {translate('Tutti i visibili ({0})', [visibleRows.length])}
        </label>
        <label>
          <input type="radio" name="export-rows" checked={onlySelected} disabled={selectedRows.length === 0} onChange={() => setOnlySelected(true)} />{' '}
          {translate('Solo selezionati ({0})', [selectedRows.length])}
        </label>
      </fieldset>
      <fieldset className="schedule-form__group">
        <legend>{translate('Colonne (campi)')}</legend>
        <div className="schedule-form__row">
          <button type="button" className="button button--small button--secondary" onClick={() => setChosen(new Set(orderedColumns.map((c) => c.key)))}>
            {translate('Tutte')}
          </button>
          <button type="button" className="button button--small button--secondary" onClick={() => setChosen(new Set())}>
            {translate('Nessuna')}
          </button>
        </div>
        <div className="schedule-columns">
          {orderedColumns.map((c) => (
            <label key={c.key}>
              <input type="checkbox" checked={chosen.has(c.key)} onChange={(e) => toggle(c.key, e.target.checked)} /> {c.label}
            </label>
          ))}
        </div>
      </fieldset>
      <div className="confirm-dialog__buttons">
        <button type="button" className="button button--primary" disabled={disabled} onClick={exportCsv}>
          {translate('⬇ Esporta CSV')}
        </button>
        <button type="button" className="button button--primary" disabled={disabled} onClick={exportXlsx}>
          {translate('⬇ Esporta Excel')}
        </button>
        {props.onRequestPrint && (
          <button type="button" className="button" disabled={disabled} onClick={() => { props.onRequestPrint!(request()); props.onClose(); }}>
            {translate('🖨 Stampa')}
          </button>
        )}
        {props.onRequestPdf && (
          <button type="button" className="button" data-role="export-pdf" disabled={disabled} onClick={() => { props.onRequestPdf!({ ...request(), fileName: `${base}.pdf` }); props.onClose(); }}>
            {translate('⬇ Esporta PDF')}
          </button>
        )}
      </div>
    </ScheduleDialog>
  );
}
