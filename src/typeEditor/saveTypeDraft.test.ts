import { describe, expect, it } from 'vitest';
import type { DeviceType, Port } from '../library/types';
import { saveDeviceTypeDraft, type TypeLibrary } from './saveTypeDraft';
import { copyIntentFor, planTypeCopy } from './typeCopy';

const port = (id: string, label = id.toUpperCase()): Port => ({ id, label, type: 'lan', side: 'right', offset: 0.5 });
const type = (id: string, extra: Partial<DeviceType> = {}): DeviceType => ({ id, name: id, category: 'custom', width: 120, height: 60, color: '#334155', ru: 0, ports: [port('p1')], ...extra });

/** A library in memory whose storage can fail or silently drop fields, like a broken device store. */
function fakeLibrary(types: DeviceType[], options: { failStore?: string; dropField?: string; builtin?: string[] } = {}) {
  const byId = new Map(types.map((t) => [t.id, t]));
  const overrides = new Map<string, Partial<DeviceType>>();
  let error: { at: number; message: string } | null = null;
  const writes: string[] = [];
  const keep = (value: Record<string, unknown>) => {
    if (options.failStore) error = { at: writes.length, message: options.failStore };
    const { [options.dropField ?? '']: _dropped, ...rest } = value;
    return rest;
  };
  const library: TypeLibrary = {
    live: (id) => {
      const base = byId.get(id);
      return base ? ({ ...base, ...(overrides.get(id) ?? {}), id } as DeviceType) : null;
    },
    isCustom: (id) => !(options.builtin ?? []).includes(id),
    scope: () => 'user:u1',
    persistError: () => error,
    saveCustomType: (t) => {
      writes.push(`custom ${t.id}`);
      byId.set(t.id, { ...(byId.get(t.id) as DeviceType), ...keep(t as unknown as Record<string, unknown>) } as DeviceType);
    },
    saveTypeOverride: (id, patch) => {
      writes.push(`override ${id}`);
      overrides.set(id, { ...(overrides.get(id) ?? {}), ...keep(patch as Record<string, unknown>) });
    },
    recordPendingVersion: (id) => writes.push(`version ${id}`),
    whenPersisted: async () => error === null,
  };
  return { library, writes, set: (t: DeviceType) => byId.set(t.id, t) };
}

describe('saving a type draft', () => {
  it('writes a custom type whole, records its version and reads the values back', async () => {
    const { library, writes } = fakeLibrary([type('box')]);
    expect(await saveDeviceTypeDraft('box', { name: 'Box 2', width: 150 }, {}, library)).toEqual({ ok: true });
    expect(writes).toEqual(['custom box', 'version box']);
    expect(library.live('box')).toMatchObject({ name: 'Box 2', width: 150, ports: [port('p1')] });
  });

  it('merges a built-in type\'s changes into its override', async () => {
    const { library, writes } = fakeLibrary([type('switch')], { builtin: ['switch'] });
    expect(await saveDeviceTypeDraft('switch', { name: 'Mine' }, {}, library)).toEqual({ ok: true });
    expect(writes).toEqual(['override switch', 'version switch']);
  });

  it('keeps the ports another window added while the draft added its own', async () => {
    const { library, set } = fakeLibrary([type('box')]);
    set(type('box', { ports: [port('p1'), port('p10')] }));
    const result = await saveDeviceTypeDraft('box', { ports: [port('p1'), port('p9')] }, { portsBase: [port('p1')] }, library);
    expect(result).toEqual({ ok: true });
    expect(library.live('box')?.ports.map((p) => p.id)).toEqual(['p1', 'p10', 'p9']);
  });

  const source = type('src', { width: 300 });
  const stale = () => copyIntentFor(source, planTypeCopy(source, type('box'), ['dimensions']), 'user:u1', 'box');

  it.each([
    ['the placeholder', () => fakeLibrary([type('gone', { unresolved: true })]), 'gone', { name: 'X' }, {}, { ok: false, message: 'Tipo dispositivo non trovato in questa libreria.' }],
    ['a type this library lacks', () => fakeLibrary([]), 'gone', { name: 'X' }, {}, { ok: false, message: 'Tipo dispositivo non trovato in questa libreria.' }],
    [
      'a copy whose source changed since',
      () => fakeLibrary([type('box'), { ...source, width: 310 }]),
      'box',
      { width: 300 },
      { copyIntents: [stale()] },
      {
        ok: false,
        copyStale: true,
        message: 'La copia da altro prodotto non è più aggiornata (la libreria o il prodotto di origine sono cambiati): controlla i valori nella bozza e premi Salva di nuovo per confermarli.',
      },
    ],
    [
      'labels changed on both sides',
      () => fakeLibrary([type('box', { ports: [port('p1', 'INPUT')] })]),
      'box',
      { ports: [port('p1', 'IN')] },
      { portsBase: [port('p1')] },
      { ok: false, message: 'Le porte di questo prodotto sono state modificate altrove in modo incompatibile con la bozza (porta p1): annulla le modifiche e riprova.' },
    ],
    ['storage refusing the write', () => fakeLibrary([type('box')], { failStore: 'QuotaExceededError' }), 'box', { name: 'Y' }, {}, { ok: false, message: 'Salvataggio non riuscito: QuotaExceededError' }],
    ['the library dropping a value', () => fakeLibrary([type('box')], { dropField: 'wattsMax' }), 'box', { name: 'Y', wattsMax: 40 }, {}, { ok: false, message: 'Salvataggio non riuscito: la libreria non ha accettato le modifiche.' }],
  ])('fails on %s', async (_name, make, typeId, changes, options, expected) => {
    const { library, writes } = make();
    expect(await saveDeviceTypeDraft(typeId, changes, options, library)).toEqual(expected);
    // Refusals before the write leave the library untouched; storage failures happen during it.
    expect(writes.length > 0).toBe(expected.message.startsWith('Salvataggio'));
  });
});
