// Follows the cloud conversion of an uploaded DWG: polls its project file every 5 seconds, never
// gives up on a failed query or a slow conversion, and imports the DXF once it is ready.

export const DWG_POLL_INTERVAL_MS = 5000;
export const DWG_STALLED_AFTER_MS = 300_000;
const POLL_ERRORS_SHOWN_FROM = 3;
const OOM_PREFIX = 'OOM_RESOURCE_LIMIT:';

export interface DwgConversionState {
  status: string | null;
  error: string | null;
  category: 'oom' | 'stalled' | null;
}

export interface ConversionRow {
  conversion_status: string | null;
  converted_file_id: string | null;
  metadata: Record<string, unknown> | null;
}

export interface DwgPollerHost {
  query: () => Promise<ConversionRow | null>;
  finalize: (convertedFileId: string) => Promise<void>;
  onState: (state: DwgConversionState) => void;
  setTimer: (run: () => void, ms: number) => unknown;
  clearTimer: (timer: unknown) => void;
  now: () => number;
  log?: (message: string, error: unknown) => void;
}

/** Starts polling at once; the returned function stops it and drops answers still in flight. */
export function startDwgConversionPoller(host: DwgPollerHost): () => void {
  let live = true;
  let timer: unknown = null;
  let errors = 0;
  let state: DwgConversionState = { status: null, error: null, category: null };
  const started = host.now();
  const set = (next: DwgConversionState) => {
    state = next;
    if (live) host.onState(next);
  };
  const again = () => {
    if (live) timer = host.setTimer(() => void poll(), DWG_POLL_INTERVAL_MS);
  };

  async function poll() {
    timer = null;
    let row: ConversionRow | null;
    try {
      row = await host.query();
    } catch (error) {
      if (!live) return;
      errors += 1;
      host.log?.('[useDwgConversion] poll failed', error);
      if (errors >= POLL_ERRORS_SHOWN_FROM) set({ status: 'poll_error', error: error instanceof Error ? error.message : String(error), category: state.category });
      again();
      return;
    }
    if (!live) return;
    errors = 0;
    const status = row?.conversion_status ?? null;
    if (status === 'ready' && row?.converted_file_id) {
      set({ status: 'finalizing', error: null, category: null });
      try {
        await host.finalize(row.converted_file_id);
        set({ status: 'done', error: null, category: null });
      } catch (error) {
        set({ status: 'finalize_failed', error: error instanceof Error ? error.message : String(error), category: null });
      }
      return;
    }
    if (status === 'failed' || status === 'unsupported') {
      const reason = row?.metadata?.conversionError;
      const oom = status === 'failed' && typeof reason === 'string' && reason.startsWith(OOM_PREFIX);
      set({ status, error: null, category: oom ? 'oom' : null });
      return;
    }
    set({ status: status ?? 'pending', error: null, category: host.now() - started > DWG_STALLED_AFTER_MS ? 'stalled' : null });
    again();
  }

  void poll();
  return () => {
    live = false;
    if (timer !== null) host.clearTimer(timer);
  };
}
