// Reading a chosen workbook into an import plan: the layout's rows, the partner's price list, the
// organization's product codes when it has a library of its own, then the plan.
import { translate } from '../../../i18n';
import { readFileBytes } from '../../files/fileService';
import { projectNameFromFileName } from '../projectImport';
import { loadWorkbook } from './excelJs';
import { buildCodeIndex, planExcelImport, type CatalogEntry, type ImportPlan } from './importPlan';
import { OFFER_SHEET_NAME, readBrelvonOffer, readBrelvonPriceList } from './partnerOffer';
import { readStandardSheet, STANDARD_SHEET_NAME } from './standardExcelImport';

export type ImportFormat = 'standard' | 'brelvon';

export interface ReadImport {
  plan: ImportPlan;
  projectName: string;
  /** An organization's code index was read and it holds no code: nothing can match. */
  emptyCodeIndex: boolean;
}

export interface ReadImportOptions {
  format: ImportFormat | string;
  loadProductCodes?: () => Promise<ReadonlyArray<CatalogEntry>>;
  onStatus?: (message: string) => void;
}

/** Every value other than `standard` reads the partner's layout. */
export const isStandardFormat = (format: string): boolean => format === 'standard';
export const sheetNameOf = (format: string): string => (isStandardFormat(format) ? STANDARD_SHEET_NAME : OFFER_SHEET_NAME);

const unreadableFile = () => translate('Impossibile leggere il file. Verifica che sia un .xlsx valido.');

export async function readImportFile(file: File, { format, loadProductCodes, onStatus }: ReadImportOptions): Promise<ReadImport> {
  let workbook: Awaited<ReturnType<typeof loadWorkbook>>;
  try {
    workbook = await loadWorkbook(await readFileBytes(file));
  } catch {
    // The reader's own messages speak of zip entries; the user needs to know the file is not a workbook.
    throw new Error(unreadableFile());
  }
  const standard = isStandardFormat(format);
  const sheet = standard ? readStandardSheet(workbook) : readBrelvonOffer(workbook);
  const priceList = standard ? null : readBrelvonPriceList(workbook);

  let codeIndex = null;
  if (loadProductCodes) {
    onStatus?.(translate("Lettura dei codici prodotto dell'organizzazione..."));
    try {
      codeIndex = buildCodeIndex(await loadProductCodes());
    } catch {
      throw new Error(
        translate("Impossibile leggere i codici prodotto dell'organizzazione. Controlla la connessione e riprova: senza, ogni dispositivo risulterebbe nuovo."),
      );
    }
  }

  const plan = planExcelImport(sheet, priceList, [], { codeIndex });
  if (plan.deviceInstances.length === 0) throw new Error(translate('Nessun dispositivo trovato nel foglio {0}.', [`"${sheetNameOf(format)}"`]));
  return { plan, projectName: projectNameFromFileName(file.name), emptyCodeIndex: codeIndex !== null && codeIndex.size === 0 };
}

/** The message of a failed read. */
export const readFailureMessage = (failure: unknown): string => (failure instanceof Error && failure.message ? failure.message : unreadableFile());
