import { describe, expect, it } from 'vitest';
import { dwgConversionText } from './DwgPlaceholderNotice';
import { DWG_POLL_INTERVAL_MS, startDwgConversionPoller, type ConversionRow, type DwgConversionState } from './dwgConversionPoller';

/** A virtual clock: timers run only when the test advances time. */
function harness(answers: Array<ConversionRow | Error>) {
  let now = 0;
  let timers: Array<{ at: number; run: () => void }> = [];
  const states: DwgConversionState[] = [];
  const finalized: string[] = [];
  let queries = 0;
  const stop = startDwgConversionPoller({
    query: async () => {
      const answer = answers[Math.min(queries, answers.length - 1)];
      queries += 1;
      if (answer instanceof Error) throw answer;
      return answer;
    },
    finalize: async (id) => void finalized.push(id),
    onState: (state) => states.push(state),
    setTimer: (run, ms) => {
      const timer = { at: now + ms, run };
      timers.push(timer);
      return timer;
    },
    clearTimer: (timer) => (timers = timers.filter((t) => t !== timer)),
    now: () => now,
  });
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
  return {
    states,
    finalized,
    stop,
    queries: () => queries,
    async advance(ms: number) {
      await settle();
      now += ms;
      for (const timer of timers.filter((t) => t.at <= now)) {
        timers = timers.filter((t) => t !== timer);
        timer.run();
      }
      await settle();
    },
    pending: () => timers.length,
    settle,
  };
}

const row = (status: string | null, extra: Partial<ConversionRow> = {}): ConversionRow => ({ conversion_status: status, converted_file_id: null, metadata: {}, ...extra });

describe('the cloud DWG conversion poller', () => {
  it('shows a query error only from the third in a row, and a later success clears it', async () => {
    const failure = new Error('offline');
    const poller = harness([failure, failure, row('pending'), failure, failure, failure, row('processing')]);
    await poller.advance(0);
    await poller.advance(DWG_POLL_INTERVAL_MS);
    await poller.advance(DWG_POLL_INTERVAL_MS);
    expect(poller.states.map((s) => s.status)).toEqual(['pending']);
    await poller.advance(DWG_POLL_INTERVAL_MS);
    await poller.advance(DWG_POLL_INTERVAL_MS);
    await poller.advance(DWG_POLL_INTERVAL_MS);
    expect(poller.states.at(-1)).toMatchObject({ status: 'poll_error', error: 'offline' });
    await poller.advance(DWG_POLL_INTERVAL_MS);
    expect(poller.states.at(-1)).toMatchObject({ status: 'processing', error: null });
    poller.stop();
  });

  it('calls a conversion pending after 301 seconds stalled and keeps polling', async () => {
    const poller = harness([row(null)]);
    for (let t = 0; t <= 300_000; t += DWG_POLL_INTERVAL_MS) await poller.advance(t === 0 ? 0 : DWG_POLL_INTERVAL_MS);
    expect(poller.states.at(-1)).toEqual({ status: 'pending', error: null, category: null });
    await poller.advance(DWG_POLL_INTERVAL_MS);
    expect(poller.states.at(-1)).toEqual({ status: 'pending', error: null, category: 'stalled' });
    expect(poller.pending()).toBe(1);
    expect(dwgConversionText(poller.states.at(-1)!)).toEqual({ text: 'La conversione sta impiegando più del previsto. Il tentativo continua automaticamente.', warning: true });
    poller.stop();
    expect(poller.pending()).toBe(0);
  });

  it.each([
    ['a finished conversion is imported once', row('ready', { converted_file_id: 'f9' }), 'done', null],
    ['a failure out of memory', row('failed', { metadata: { conversionError: 'OOM_RESOURCE_LIMIT: 2GB' } }), 'failed', 'oom'],
    ['an unsupported file', row('unsupported'), 'unsupported', null],
  ])('stops on %s', async (_name, answer, status, category) => {
    const poller = harness([answer]);
    await poller.advance(0);
    await poller.settle();
    expect(poller.states.at(-1)).toMatchObject({ status, category });
    expect(poller.pending()).toBe(0);
    expect(poller.finalized).toEqual(status === 'done' ? ['f9'] : []);
  });
});
