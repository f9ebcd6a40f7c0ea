// DWG conversion on this computer: the file goes to the desktop program, whose reply frame carries
// a JSON header and, on success, the DXF. Every reply is checked before anything reaches the
// project, and the DWG never leaves the computer.
import { translate } from '../../../i18n';
import { sha256Hex } from '../../../storage/bytes';
import { putCachedFile } from '../../../storage/fileCache';
import { invokeShell } from '../../../utils/shellBridge';
import { readFileBytes } from '../../files/fileService';
import { DXF_WORK_BUDGET_LOCAL, DxfLimitError, ImportCancelledError } from '../dxf/importDxf';
import { importDxfFile } from '../dxf/importDxfFile';
import type { Drawing } from '../drawing/model';

export class LocalDwgError extends Error {
  constructor(readonly code: string, message: string) {
    super(message);
    this.name = 'LocalDwgError';
  }
}

export function localDwgErrorMessage(code: string): string {
  const notSent = translate('Il file non è stato inviato al cloud.');
  const withNote = (text: string) => `${text} ${notSent}`;
  switch (code) {
    case 'decode':
      return withNote(translate('Il file DWG non è leggibile o è danneggiato.'));
    case 'input':
      return withNote(translate('Il file non è un DWG valido.'));
    case 'limit_input':
    case 'limit_output':
    case 'limit_entities':
    case 'limit_expansion':
      return withNote(translate('Il disegno supera i limiti dell’importazione locale (dimensione o numero di oggetti).'));
    case 'timeout':
      return withNote(translate('La conversione locale ha richiesto troppo tempo ed è stata interrotta.'));
    case 'memory':
      return withNote(translate('La conversione locale ha esaurito la memoria ed è stata interrotta.'));
    case 'invalid_output':
      return withNote(translate('Il risultato della conversione non ha superato i controlli ed è stato scartato.'));
    case 'storage':
      return translate('Non è stato possibile salvare i file importati su questo computer.');
    case 'unavailable':
      return withNote(translate('Il convertitore locale non è disponibile in questa installazione.'));
    default:
      return withNote(translate('Il convertitore locale si è interrotto in modo imprevisto.'));
  }
}

export interface DwgReplyHeader {
  status?: unknown;
  code?: unknown;
  message?: unknown;
  report?: Record<string, unknown> | null;
}

/** Splits a reply frame: a 4-byte big-endian header length, the JSON header, then the DXF. */
export function parseDwgReplyFrame(bytes: Uint8Array): { header: DwgReplyHeader; dxf: Uint8Array } {
  if (bytes.length < 4) throw new LocalDwgError('crash', 'short frame');
  const length = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength).getUint32(0, false);
  if (length === 0 || 4 + length > bytes.length) throw new LocalDwgError('crash', 'bad frame');
  let header: unknown;
  try {
    header = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes.subarray(4, 4 + length)));
  } catch {
    throw new LocalDwgError('crash', 'bad frame header');
  }
  if (!header || typeof header !== 'object') throw new LocalDwgError('crash', 'bad frame header');
  return { header: header as DwgReplyHeader, dxf: bytes.subarray(4 + length) };
}

export const cancelDwgImport = (job: string): Promise<unknown> => invokeShell('dwg_import_cancel', { job });

export interface LocalDwgImport {
  kind: 'dwg-local';
  originalName: string;
  importedAt: string;
  helperVersion: unknown;
  dwgReaderVersion: unknown;
  dwgVersion: unknown;
  inputBytes: unknown;
  inputSha256: string;
  outputBytes: unknown;
  outputSha256: string;
  entities: unknown;
  notes: unknown[];
  dwgFileKey: string;
  dxfFileKey: string;
}

export interface LocalDwgOptions {
  onJob?: (job: string | null) => void;
  signal?: AbortSignal;
  invoke?: typeof invokeShell;
  storeFile?: typeof putCachedFile;
  importDxf?: typeof importDxfFile;
  now?: () => Date;
}

const asBytes = (reply: unknown): Uint8Array =>
  reply instanceof Uint8Array ? reply : reply instanceof ArrayBuffer ? new Uint8Array(reply) : new Uint8Array(0);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export async function convertDwgLocally(file: File, options: LocalDwgOptions = {}): Promise<Drawing & { localImport: LocalDwgImport }> {
  const { signal } = options;
  const invoke = options.invoke ?? invokeShell;
  const cancelled = () => new LocalDwgError('cancelled', 'cancelled');
  const checkAbort = () => {
    if (signal?.aborted) throw cancelled();
  };
  const bytes = await readFileBytes(file);
  checkAbort();
  const inputSha256 = await sha256Hex(bytes);
  checkAbort();
  const job = `dwg-${crypto.randomUUID()}`;
  options.onJob?.(job);
  const onAbort = () => void invoke('dwg_import_cancel', { job }).catch(() => undefined);
  signal?.addEventListener('abort', onAbort);
  let reply: unknown;
  try {
    reply = await invoke('dwg_import_local', bytes, { headers: { 'x-quorl-job': job } });
  } catch (error) {
    if (signal?.aborted) throw cancelled();
    throw new LocalDwgError('crash', error instanceof Error ? error.message : String(error));
  } finally {
    signal?.removeEventListener('abort', onAbort);
    options.onJob?.(null);
  }
  checkAbort();
  const { header, dxf } = parseDwgReplyFrame(asBytes(reply));
  if (header.status !== 'ok') {
    const code = text(header.code) || 'crash';
    throw new LocalDwgError(code, localDwgErrorMessage(code));
  }
  const report = header.report ?? {};
  if (text(report.inputSha256) !== inputSha256) throw new LocalDwgError('invalid_output', localDwgErrorMessage('invalid_output'));

  const dxfFile = new File([dxf as Uint8Array<ArrayBuffer>], file.name.replace(/\.dwg$/i, '.dxf'), { type: 'application/octet-stream' });
  let drawing: Drawing;
  try {
    drawing = await (options.importDxf ?? importDxfFile)(dxfFile, { maxUnits: DXF_WORK_BUDGET_LOCAL, signal });
  } catch (error) {
    if (error instanceof DxfLimitError) throw new LocalDwgError('limit_expansion', localDwgErrorMessage('limit_expansion'));
    if (error instanceof ImportCancelledError || signal?.aborted) throw cancelled();
    throw error;
  }
  checkAbort();
  const outputSha256 = text(report.outputSha256);
  const localImport: LocalDwgImport = {
    kind: 'dwg-local',
    originalName: file.name,
    importedAt: (options.now?.() ?? new Date()).toISOString(),
    helperVersion: report.helperVersion,
    dwgReaderVersion: report.dwgReaderVersion,
    dwgVersion: report.dwgVersion,
    inputBytes: report.inputBytes,
    inputSha256,
    outputBytes: report.outputBytes,
    outputSha256,
    entities: report.entities,
    notes: Array.isArray(report.notes) ? report.notes : [],
    dwgFileKey: `local-dwg-${inputSha256}`,
    dxfFileKey: `local-dxf-${outputSha256}`,
  };
  const store = options.storeFile ?? putCachedFile;
  try {
    await store(localImport.dwgFileKey, file, inputSha256);
    await store(localImport.dxfFileKey, dxfFile, outputSha256);
  } catch {
    if (signal?.aborted) throw cancelled();
    throw new LocalDwgError('storage', localDwgErrorMessage('storage'));
  }
  return { ...drawing, name: file.name, localImport };
}
