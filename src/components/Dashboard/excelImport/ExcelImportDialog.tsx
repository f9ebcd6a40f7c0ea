// Creating a project from a workbook in three steps: pick the file, check what it will create,
// create it. Reading errors keep the dialog at the first step; import errors at the second.
import { useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { pickFiles, saveBlobAs } from '../../files/fileService';
import { extensionOf } from '../../files/fileTypes';
import { useFileDrop } from '../../files/useFileDrop';
import { DashboardDialog } from '../DashboardDialog';
import { useSingleFlight } from '../../useSingleFlight';
import { createImportedProject } from './createImportedProject';
import { pageLibrary, type ImportLibrary } from './importLibrary';
import type { CatalogEntry } from './importPlan';
import type { ImportZoneRow } from './importSheet';
import { IMPORT_CATEGORY_LABELS, type ImportCategory } from './newDeviceTypes';
import { OFFER_SHEET_NAME, PRICE_LIST_SHEET_NAME } from './partnerOffer';
import { isStandardFormat, readFailureMessage, readImportFile, sheetNameOf, type ImportFormat, type ReadImport } from './readImportFile';
import { buildStandardImportTemplate, standardTemplateFileName } from './standardExcelImport';
import './excelImport.css';

export interface ExcelImportDialogProps {
  format: ImportFormat | string;
  title?: string;
  importingMessage?: string;
  /** Where new device types are created: `acct:` or `org:` and an id. */
  libraryScope?: string | null;
  /** The user's own scope, whose types an organization's import brings along. */
  carryFromScope?: string | null;
  loadProductCodes?: () => Promise<ReadonlyArray<CatalogEntry>>;
  onClose: () => void;
  onImported: (localProjectId: string) => void;
  library?: ImportLibrary;
}

const XLSX_EXTENSIONS = ['xlsx'] as const;

type Step = { kind: 'pick'; reading: boolean; status: string | null } | { kind: 'preview'; read: ReadImport } | { kind: 'importing'; read: ReadImport };

function PreviewSummary({ read }: { read: ReadImport }) {
  const { plan } = read;
  const matched = plan.deviceInstances.filter((d) => !d.isNewType).length;
  const newTypes = plan.newDeviceTypes.length;
  const parts = [
    translatePlural(plan.newZones.length, '{n} zona,', '{n} zone,'),
    translatePlural(plan.deviceInstances.length, '{n} dispositivo', '{n} dispositivi'),
    translatePlural(matched, '({n} già in libreria)', '({n} già in libreria)'),
  ];
  const tail = newTypes > 0 ? `, ${translatePlural(newTypes, '{n} nuovo codice prodotto da creare', '{n} nuovi codici prodotto da creare')}` : '';
  return <p className="excel-import__summary">{`${parts.join(' ')}${tail}.`}</p>;
}

function PreviewTables({ read }: { read: ReadImport }) {
  const { plan } = read;
  // Counted per zone row: two zones of one name each show their own devices.
  const perZone = new Map<ImportZoneRow, number>();
  for (const device of plan.deviceInstances) if (device.zone) perZone.set(device.zone, (perZone.get(device.zone) ?? 0) + 1);
  return (
    <>
      <h3 className="excel-import__heading">{translate('Zone')}</h3>
      <div className="excel-import__table-wrap">
        <table className="excel-import__table" data-role="import-zones">
          <tbody>
            {plan.newZones.map((zone, index) => (
              <tr key={index}>
                <td>{zone.name}</td>
                <td>{zone.floor}</td>
                <td>{zone.code}</td>
                <td>{translate('{0} disp.', [perZone.get(zone) ?? 0])}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {plan.newDeviceTypes.length > 0 && (
        <>
          <h3 className="excel-import__heading">{translate('Nuovi tipi dispositivo (nessuna porta predefinita — aggiungibili in seguito)')}</h3>
          <div className="excel-import__table-wrap">
            <table className="excel-import__table" data-role="import-new-types">
              <tbody>
                {plan.newDeviceTypes.map((type) => (
                  <tr key={type.id}>
                    <td>{type.partNumber}</td>
                    <td>{type.name}</td>
                    <td>{translate(IMPORT_CATEGORY_LABELS[type.category as ImportCategory] ?? IMPORT_CATEGORY_LABELS.custom)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        </>
      )}
    </>
  );
}

export function ExcelImportDialog(props: ExcelImportDialogProps) {
  const { format, libraryScope, carryFromScope, loadProductCodes, onClose, onImported, library = pageLibrary } = props;
  const title = props.title ?? translate('Importa progetto da Excel');
  const importingMessage = props.importingMessage ?? translate('Creazione progetto in corso...');
  const standard = isStandardFormat(format);
  const [step, setStep] = useState<Step>({ kind: 'pick', reading: false, status: null });
  const [name, setName] = useState('');
  const [error, setError] = useState<string | null>(null);
  const reading = step.kind === 'pick' && step.reading;
  const creation = useSingleFlight();

  const readFile = async (file: File) => {
    setError(null);
    setStep({ kind: 'pick', reading: true, status: null });
    try {
      const read = await readImportFile(file, { format, loadProductCodes, onStatus: (status) => setStep({ kind: 'pick', reading: true, status }) });
      setName(read.projectName);
      setStep({ kind: 'preview', read });
    } catch (failure) {
      setError(readFailureMessage(failure));
      setStep({ kind: 'pick', reading: false, status: null });
    }
  };

  const refuse = () => setError(translate('Formato non supportato: serve un file Excel .xlsx.'));
  const drop = useFileDrop({
    extensions: XLSX_EXTENSIONS,
    onFile: (file) => void readFile(file),
    onReject: refuse,
    disabled: step.kind !== 'pick' || reading,
  });

  const choose = async () => {
    const file = await pickFiles({ accept: '.xlsx', extensions: XLSX_EXTENSIONS });
    if (!file) return;
    // The browser's picker can be told to show every file.
    if (extensionOf(file.name) !== 'xlsx') refuse();
    else await readFile(file);
  };

  const downloadTemplate = async () => {
    setError(null);
    try {
      await saveBlobAs(await buildStandardImportTemplate(), standardTemplateFileName(), { extensions: XLSX_EXTENSIONS });
    } catch (failure) {
      setError(readFailureMessage(failure));
    }
  };

  const create = (read: ReadImport) =>
    creation.run(async () => {
      setError(null);
      setStep({ kind: 'importing', read });
      try {
        const projectId = await createImportedProject({ plan: read.plan, name, libraryScope, carryFromScope, library });
        onImported(projectId);
      } catch (failure) {
        setError(failure instanceof Error && failure.message ? failure.message : translate('Importazione non riuscita.'));
        setStep({ kind: 'preview', read });
      }
    });

  return (
    <DashboardDialog title={title} onClose={onClose} busy={step.kind === 'importing' || reading} role="excel-import">
      {step.kind === 'pick' && (
        <div className="excel-import__pick">
          {standard ? (
            <>
              <p>{translate('Compila il modello standard (un foglio {0}, una riga per dispositivo) e caricalo qui.', [`"${sheetNameOf(format)}"`])}</p>
              <button type="button" className="button button--secondary" onClick={() => void downloadTemplate()}>
                {translate('📥 Scarica modello')}
              </button>
            </>
          ) : (
            <p>
              {translate(
                "Seleziona il file Excel dell'offerta. Il foglio {0} verrà usato per costruire zone e dispositivi del nuovo progetto; il foglio {1} (se presente) per completare i codici prodotto non ancora in libreria.",
                [`"${OFFER_SHEET_NAME}"`, `"${PRICE_LIST_SHEET_NAME}"`],
              )}
            </p>
          )}
          <button
            type="button"
            className={drop.isOver ? 'excel-import__drop excel-import__drop--over' : 'excel-import__drop'}
            disabled={reading}
            onClick={() => void choose()}
            {...drop.dropProps}
          >
            {drop.isOver ? translate('Rilascia il file per importarlo') : translate('Trascina qui un file .xlsx, oppure clicca per scegliere')}
          </button>
          {step.status && (
            <p className="muted" role="status">
              {step.status}
            </p>
          )}
        </div>
      )}
      {step.kind === 'preview' && (
        <div className="excel-import__preview">
          <label className="field">
            <span className="field__label">{translate('Nome progetto')}</span>
            <input className="field__input" value={name} onChange={(event) => setName(event.target.value)} />
          </label>
          <PreviewSummary read={step.read} />
          {step.read.emptyCodeIndex && (
            <p className="status-line status-line--warning">
              {translate("L'organizzazione non ha ancora codici prodotto in libreria: nessun dispositivo del file può essere abbinato.")}
            </p>
          )}
          <PreviewTables read={step.read} />
        </div>
      )}
      {step.kind === 'importing' && (
        <p className="muted" role="status">
          {importingMessage}
        </p>
      )}
      {error && (
        <p className="status-line status-line--error" role="alert">
          {error}
        </p>
      )}
      {step.kind !== 'pick' && (
        <div className="confirm-dialog__buttons">
          <button type="button" className="button button--secondary" disabled={step.kind === 'importing'} onClick={onClose}>
            {translate('Annulla')}
          </button>
          <button type="button" className="button button--primary" disabled={step.kind === 'importing'} onClick={() => void create(step.read)}>
            {translate('Crea progetto')}
          </button>
        </div>
      )}
    </DashboardDialog>
  );
}
