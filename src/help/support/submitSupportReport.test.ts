import { afterEach, describe, expect, it, vi } from 'vitest';
import { submitSupportReport } from './submitSupportReport';

const rpc = vi.hoisted(() => vi.fn());
vi.mock('../../storage/cloud/activeClient', () => ({ cloudClient: () => ({ rpc }) }));

afterEach(() => {
  rpc.mockReset();
  vi.unstubAllGlobals();
});

const send = () => submitSupportReport('key-1', 'help', 'Titolo', { description: 'd' }, null);

describe('sending a support request', () => {
  it('sends the draft key and returns the reference, telling a known request apart', async () => {
    rpc.mockResolvedValueOnce({ data: { reference: 'QRL-ABCD2345', created_at: '2026-01-01T00:00:00Z', status: 'created' }, error: null });
    rpc.mockResolvedValueOnce({ data: [{ reference: 'QRL-ABCD2345', created_at: '2026-01-01T00:00:00Z', status: 'exists' }], error: null });
    expect(await send()).toEqual({ reference: 'QRL-ABCD2345', createdAt: '2026-01-01T00:00:00Z', existed: false });
    expect((await send()).existed).toBe(true);
    expect(rpc).toHaveBeenCalledWith('submit_support_report', { p_client_key: 'key-1', p_category: 'help', p_title: 'Titolo', p_body: { description: 'd' }, p_diagnostics: null });
  });

  it.each([
    ['PGRST202', { code: 'PGRST202', message: 'x' }, 'unsupported_schema', 'L’invio delle richieste di supporto non è ancora disponibile su questo server.'],
    ['PGRST205', { code: 'PGRST205', message: 'x' }, 'unsupported_schema', 'L’invio delle richieste di supporto non è ancora disponibile su questo server.'],
    ['42883', { code: '42883', message: 'x' }, 'unsupported_schema', 'L’invio delle richieste di supporto non è ancora disponibile su questo server.'],
    ['42P01', { code: '42P01', message: 'x' }, 'unsupported_schema', 'L’invio delle richieste di supporto non è ancora disponibile su questo server.'],
    ['rate limit', { code: 'P0001', message: 'RATE_LIMIT:  Hai inviato molte richieste in poco tempo: riprova tra un’ora. ' }, 'rate_limit', 'Hai inviato molte richieste in poco tempo: riprova tra un’ora.'],
  ])('turns a %s answer into its own error', async (_case, error, kind, message) => {
    rpc.mockResolvedValueOnce({ data: null, error });
    await expect(send()).rejects.toMatchObject({ kind, message });
  });

  it('refuses an answer without a reference, and sends nothing while offline', async () => {
    rpc.mockResolvedValueOnce({ data: { status: 'created' }, error: null });
    await expect(send()).rejects.toMatchObject({ kind: 'server', message: expect.stringContaining('non verrà duplicata') });
    vi.stubGlobal('navigator', { onLine: false });
    rpc.mockClear();
    await expect(send()).rejects.toMatchObject({ kind: 'network', message: 'Sei offline.' });
    expect(rpc).not.toHaveBeenCalled();
  });
});
