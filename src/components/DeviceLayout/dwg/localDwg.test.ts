import { describe, expect, it } from 'vitest';
import { sha256Hex } from '../../../storage/bytes';
import { createDrawing } from '../drawing/model';
import { DxfLimitError } from '../dxf/importDxf';
import { convertDwgLocally, LocalDwgError, localDwgErrorMessage, parseDwgReplyFrame } from './localDwg';

function frame(header: unknown, payload = new Uint8Array(0), rawHeader?: Uint8Array): Uint8Array {
  const json = rawHeader ?? new TextEncoder().encode(JSON.stringify(header));
  const out = new Uint8Array(4 + json.length + payload.length);
  new DataView(out.buffer).setUint32(0, json.length, false);
  out.set(json, 4);
  out.set(payload, 4 + json.length);
  return out;
}

const NOT_SENT = 'Il file non è stato inviato al cloud.';

describe('the reply frame of the local converter', () => {
  it.each([
    ['3 bytes', new Uint8Array([0, 0, 0]), 'short frame'],
    ['a header length of 0', new Uint8Array([0, 0, 0, 0, 1]), 'bad frame'],
    ['a header longer than the reply', new Uint8Array([0, 0, 0, 9, 123]), 'bad frame'],
    ['a header that is not JSON', frame(null, undefined, new TextEncoder().encode('{no')), 'bad frame header'],
  ])('refuses %s', (_name, bytes, message) => {
    expect(() => parseDwgReplyFrame(bytes)).toThrow(expect.objectContaining({ name: 'LocalDwgError', code: 'crash', message }));
  });

  it('splits header and DXF', () => {
    const { header, dxf } = parseDwgReplyFrame(frame({ status: 'ok' }, new Uint8Array([1, 2, 3])));
    expect(header).toEqual({ status: 'ok' });
    expect([...dxf]).toEqual([1, 2, 3]);
  });

  it.each([
    ['unavailable', `Il convertitore locale non è disponibile in questa installazione. ${NOT_SENT}`],
    ['limit_entities', `Il disegno supera i limiti dell’importazione locale (dimensione o numero di oggetti). ${NOT_SENT}`],
    ['storage', 'Non è stato possibile salvare i file importati su questo computer.'],
    ['segfault', `Il convertitore locale si è interrotto in modo imprevisto. ${NOT_SENT}`],
  ])('says what %s means', (code, text) => {
    expect(localDwgErrorMessage(code)).toBe(text);
  });
});

describe('converting a DWG on this computer', () => {
  const dwg = new File([new Uint8Array([65, 67, 49, 48])], 'pianta.DWG');
  const stored: string[] = [];
  const storeFile = async (key: string) => void stored.push(key);
  const importDxf = async () => createDrawing('dxf', 10, 10, null);

  it('shows the unavailable answer of the bridge with the cloud sentence, sending the job id', async () => {
    const calls: Array<{ name: string; headers?: Record<string, string> }> = [];
    const invoke = (async (name: string, _args?: unknown, options?: { headers?: Record<string, string> }) => {
      calls.push({ name, headers: options?.headers });
      return frame({ status: 'error', code: 'unavailable', message: 'no helper', report: null });
    }) as never;
    const jobs: Array<string | null> = [];
    await expect(convertDwgLocally(dwg, { invoke, storeFile, importDxf, onJob: (job) => jobs.push(job) })).rejects.toThrow(
      `Il convertitore locale non è disponibile in questa installazione. ${NOT_SENT}`,
    );
    expect(calls[0].name).toBe('dwg_import_local');
    expect(calls[0].headers?.['x-quorl-job']).toMatch(/^dwg-[0-9a-f-]{36}$/);
    expect(jobs).toEqual([calls[0].headers?.['x-quorl-job'], null]);
  });

  it('discards a reply made from another input, and maps a budget overrun', async () => {
    const reply = (inputSha256: string) => (async () => frame({ status: 'ok', code: '', message: '', report: { inputSha256, outputSha256: 'b' } }, new Uint8Array([48]))) as never;
    await expect(convertDwgLocally(dwg, { invoke: reply('0'.repeat(64)), storeFile, importDxf })).rejects.toMatchObject({ code: 'invalid_output' });
    const hash = await sha256Hex(new Uint8Array([65, 67, 49, 48]));
    const tooBig = async () => {
      throw new DxfLimitError();
    };
    await expect(convertDwgLocally(dwg, { invoke: reply(hash), storeFile, importDxf: tooBig })).rejects.toMatchObject({ code: 'limit_expansion' });
  });

  it('names the drawing after the DWG, records the import and keeps both files on this computer', async () => {
    const hash = await sha256Hex(new Uint8Array([65, 67, 49, 48]));
    stored.length = 0;
    const invoke = (async () => frame({ status: 'ok', code: '', message: '', report: { inputSha256: hash, outputSha256: 'beef', helperVersion: '1' } }, new Uint8Array([48]))) as never;
    const drawing = await convertDwgLocally(dwg, { invoke, storeFile, importDxf, now: () => new Date('2026-01-02T03:04:05Z') });
    expect(drawing.name).toBe('pianta.DWG');
    expect(drawing.localImport).toMatchObject({ kind: 'dwg-local', originalName: 'pianta.DWG', importedAt: '2026-01-02T03:04:05.000Z', helperVersion: '1', notes: [] });
    expect(stored).toEqual([`local-dwg-${hash}`, 'local-dxf-beef']);
  });

  it('turns a rejected invocation into a crash with its text, and an abort into a cancel', async () => {
    const failing = (async () => {
      throw new Error('the conversion task failed');
    }) as never;
    await expect(convertDwgLocally(dwg, { invoke: failing, storeFile, importDxf })).rejects.toMatchObject({ code: 'crash', message: 'the conversion task failed' });
    const controller = new AbortController();
    controller.abort();
    await expect(convertDwgLocally(dwg, { invoke: failing, storeFile, importDxf, signal: controller.signal })).rejects.toEqual(new LocalDwgError('cancelled', 'cancelled'));
  });
});
