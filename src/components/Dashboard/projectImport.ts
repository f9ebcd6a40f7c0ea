// Importing a project file from the dashboard: a `.quorl` backup, or a project exported as JSON.
// Every refusal is a text for the user and leaves no project behind.
import { translate, translatePlural } from '../../i18n';
import { createProject, importProjectBackup, isQuotaError, sanitizeBundleArrays } from '../../storage';
import { extensionOf } from '../files/fileTypes';
import { readFileText } from '../files/fileService';

export const IMPORT_EXTENSIONS: readonly string[] = Object.freeze(['quorl', 'json']);
export const IMPORT_ACCEPT = '.quorl,.json';

export type ImportOutcome = { ok: true; projectId: string; message: string | null } | { ok: false; error: string };

export interface ImportSteps {
  importProjectBackup: typeof importProjectBackup;
  createProject: typeof createProject;
}

const defaultSteps: ImportSteps = { importProjectBackup, createProject };

export const isImportableFileName = (name: string): boolean => IMPORT_EXTENSIONS.includes(extensionOf(name));

export const unsupportedFormatMessage = (): string =>
  translate('Formato non supportato: per importare un progetto serve un backup .quorl o un file .json esportato da questa app.');

const reasonOf = (error: unknown): string => (error instanceof Error && error.message ? error.message : translate('errore sconosciuto'));

/** The file name without its last extension names the imported project. */
export function projectNameFromFileName(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

async function importBackup(text: string, steps: ImportSteps): Promise<ImportOutcome> {
  try {
    const result = await steps.importProjectBackup(text);
    if (!result.ok) return { ok: false, error: result.error };
    const missing = result.unavailable.attachments.length + result.unavailable.revisions.length;
    const message =
      missing > 0
        ? translatePlural(
            missing,
            'Backup importato come nuovo progetto. {n} allegato o istantanea di revisione non era nel backup: resta segnato come non disponibile.',
            'Backup importato come nuovo progetto. {n} tra allegati/istantanee di revisione non erano nel backup: restano segnati come non disponibili.',
          )
        : null;
    return { ok: true, projectId: result.projectId, message };
  } catch (error) {
    if (isQuotaError(error)) return { ok: false, error: translate('Spazio di archiviazione del browser esaurito — impossibile importare il backup qui.') };
    return { ok: false, error: translate('Importazione non riuscita: {0}.', [reasonOf(error)]) };
  }
}

async function importExportedProject(fileName: string, parsed: unknown, steps: ImportSteps): Promise<ImportOutcome> {
  if (!isRecord(parsed) || !Array.isArray(parsed.devices)) {
    return { ok: false, error: translate('File non valido: non sembra un progetto esportato da questa app (manca il campo {0}).', ['"devices"']) };
  }
  try {
    const projectId = await steps.createProject(projectNameFromFileName(fileName), sanitizeBundleArrays(parsed));
    return { ok: true, projectId, message: null };
  } catch (error) {
    if (isQuotaError(error)) {
      return {
        ok: false,
        error: translate(
          'Spazio di archiviazione del browser esaurito — il progetto è troppo grande per essere importato qui. Libera spazio o riduci le planimetrie/immagini del progetto.',
        ),
      };
    }
    return { ok: false, error: translate('Importazione non riuscita: {0}.', [reasonOf(error)]) };
  }
}

export async function importProjectFile(file: File, steps: ImportSteps = defaultSteps): Promise<ImportOutcome> {
  if (!isImportableFileName(file.name)) return { ok: false, error: unsupportedFormatMessage() };
  let text: string;
  let parsed: unknown;
  try {
    text = await readFileText(file);
    parsed = JSON.parse(text);
  } catch {
    return { ok: false, error: translate('File non valido: non è un JSON leggibile (file corrotto o non è un export di questa app).') };
  }
  if (isRecord(parsed) && parsed.format === 'quorl-project-backup') return importBackup(text, steps);
  return importExportedProject(file.name, parsed, steps);
}
