// A DXF becomes a drawing off the page's thread: one worker per import, ended when it settles, so a
// plan of hundreds of thousands of entities never freezes the page or its autosave.
import { languageWorkerName } from '../../../i18n/languageRuntime';
import type { Drawing } from '../drawing/model';
import { normalizeImportResult } from '../drawing/normalize';
import { type EncodedGeometry, rememberEncodedGeometry } from '../../../storage/files/geometryEnvelope';
import { unpackEntities } from '../drawing/packedEntities';
import type { DxfImportReply, DxfImportRequest } from './dxfImportProtocol';
import { DxfLimitError, ImportCancelledError, importDxf } from './importDxf';

export type DxfWorkerFactory = () => Worker;

// The page unpacks a large drawing in slices of a few milliseconds, so input and paint go on
// meanwhile. A message turn is not clamped as nested timers are, so the slices follow closely.
const SLICE_MS = 8;
const UNPACK_CHECK_EVERY = 500;
const messageTurn = () =>
  new Promise<void>((resolve) => {
    if (typeof MessageChannel !== 'function') return void setTimeout(resolve, 0);
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });

function sliced(): () => Promise<void> {
  let sliceStart = performance.now();
  return async () => {
    if (performance.now() - sliceStart < SLICE_MS) return;
    await messageTurn();
    sliceStart = performance.now();
  };
}

const defaultFactory: DxfWorkerFactory = () => new Worker(new URL('./dxfImport.worker.ts', import.meta.url), { type: 'module', name: languageWorkerName() });

export interface DxfFileImportOptions {
  maxUnits?: number;
  signal?: AbortSignal;
  createWorker?: DxfWorkerFactory | null;
}

export async function importDxfFile(file: File, options: DxfFileImportOptions = {}): Promise<Drawing> {
  const { signal } = options;
  if (signal?.aborted) throw new ImportCancelledError();
  const factory = options.createWorker === undefined ? (typeof Worker === 'function' ? defaultFactory : null) : options.createWorker;
  if (!factory) {
    try {
      return normalizeImportResult(await importDxf(file, { maxUnits: options.maxUnits, signal }));
    } catch (error) {
      if (signal?.aborted && !(error instanceof DxfLimitError)) throw new ImportCancelledError();
      throw error;
    }
  }
  const worker = factory();
  // The worker answers the drawing first and its geometry file after; it ends with the second.
  let geometryArrived: (geometry: EncodedGeometry | null) => void = () => {};
  const geometry = new Promise<EncodedGeometry | null>((resolve) => (geometryArrived = resolve));
  const stop = () => {
    worker.terminate();
    geometryArrived(null);
  };
  return new Promise<Drawing>((resolve, reject) => {
    let settled = false;
    const settle = (outcome: () => void) => {
      if (settled) return;
      settled = true;
      signal?.removeEventListener('abort', onAbort);
      outcome();
    };
    const onAbort = () => settle(() => (stop(), reject(new ImportCancelledError())));
    signal?.addEventListener('abort', onAbort);
    worker.onmessage = (event: MessageEvent<DxfImportReply>) => {
      const reply = event.data;
      if (!reply || reply.id !== 1) return;
      if (reply.type === 'done') {
        settle(() =>
          unpackEntities(reply.packed, sliced(), UNPACK_CHECK_EVERY).then((vectorEntities) => {
            rememberEncodedGeometry(vectorEntities, geometry);
            resolve({ ...reply.drawing, vectorEntities });
          }, reject),
        );
      } else if (reply.type === 'geometry') {
        geometryArrived(reply.geometry);
        stop();
      } else {
        stop();
        settle(() => reject(reply.code === 'limit_expansion' ? new DxfLimitError(reply.message) : new Error(reply.message)));
      }
    };
    worker.onerror = (event: ErrorEvent) => {
      stop();
      settle(() => reject(new Error(event.message || 'dxfImportWorker failed')));
    };
    const request: DxfImportRequest = { type: 'import', id: 1, file, maxUnits: options.maxUnits };
    worker.postMessage(request);
  });
}
