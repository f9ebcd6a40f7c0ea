import { describe, expect, it, vi } from 'vitest';
import { DEVICE_LIBRARY } from '../../library/deviceTypes';
import { FakeLibraryBackend } from '../../library/sync/testing/fakeLibraryBackend';
import type { CarryOverDeps } from '../../library/transfer/carryOver';
import type { ScopeReader } from '../../library/transfer/scopeReads';
import { copyLibraryOfProject } from './libraryCopy';
import { createMoveService } from './moveService';
import type { MoveService } from './projectMove';

const MINE = 'acct:11111111-1111-4111-8111-111111111111';
const ORG = 'org:22222222-2222-4222-8222-222222222222';
const [PATCHED, UNTOUCHED] = DEVICE_LIBRARY.map((type) => type.id);

// A project of three devices: a custom type of the user's, a built-in type the user changed and
// one the user left as it is; a kit adds nothing new.
const BUNDLE = {
  devices: [
    { id: 'd1', typeId: 'my-amp' },
    { id: 'd2', typeId: PATCHED },
    { id: 'd3', typeId: UNTOUCHED },
  ],
  kitInstances: [{ id: 'k1', productTypeId: 'my-amp' }],
};

function libraryOver(backend: FakeLibraryBackend): CarryOverDeps {
  const transport = backend.connect('u1');
  const reader: ScopeReader = {
    async readRows(scope, kinds, ids) {
      const { rows } = await transport.fetchScope(scope);
      return rows.filter((row) => kinds.includes(row.kind) && ids.includes(row.id));
    },
    readCatalogPage: async () => [],
  };
  return { reader, transport, copyImage: async (assetId) => ({ assetId }) };
}

function setup() {
  const backend = new FakeLibraryBackend();
  backend.writeDirect(MINE, 'custom_device', 'my-amp', { id: 'my-amp', name: 'Amplificatore di sala', ports: [{ id: 'in', label: 'In', type: 'lan' }] });
  backend.writeDirect(MINE, 'device_type_override', PATCHED, { id: PATCHED, description: 'con staffa', partNumber: 'MIO-1' });
  const order: string[] = [];
  const library = libraryOver(backend);
  const base = createMoveService({ linkedLocalBundles: async () => [], flushLibrary: async () => order.push('flush'), library: () => library });
  const service: MoveService = {
    ...base,
    loadProjectBundles: vi.fn(async () => [BUNDLE]),
    planCarryOver: (request) => {
      order.push(`plan ${[...request.typeIds].sort().join(',')}`);
      return base.planCarryOver(request);
    },
  };
  const copy = () => copyLibraryOfProject({ cloudProjectId: 'p1', sourceScope: MINE, destScope: ORG }, service);
  return { backend, order, copy };
}

describe('copying a project’s library into an organization', () => {
  it('sends the pending changes first, copies what the project uses, and finds nothing to do the second time', async () => {
    const { backend, order, copy } = setup();
    expect(await copy()).toEqual({ ok: true, message: 'Copiati nella libreria di destinazione: un tipo dispositivo personalizzato e una modifica ai dispositivi.' });
    expect(order).toEqual(['flush', `plan ${[PATCHED, UNTOUCHED, 'my-amp'].sort().join(',')}`]);
    expect(backend.rowOf(ORG, 'custom_device', 'my-amp')?.data.name).toBe('Amplificatore di sala');
    // The part number belongs to the user's library: it stays there.
    expect(backend.rowOf(ORG, 'device_type_override', PATCHED)?.data).toEqual({ id: PATCHED, description: 'con staffa' });
    expect(backend.rowOf(ORG, 'device_type_override', UNTOUCHED)).toBeNull();

    expect(await copy()).toEqual({ ok: true, message: 'La libreria di destinazione ha già tutto quello che il progetto usa.' });
  });

  it('reports the entries it could not write as an incomplete copy, and the retry completes it', async () => {
    const { backend, copy } = setup();
    backend.nextFailures.push({ op: 'insertEntry', code: '57014', message: 'statement timeout' });
    expect(await copy()).toEqual({ ok: false, message: 'Copia non completa: 1 voce non scritta. Riprova.' });
    const written = [backend.rowOf(ORG, 'custom_device', 'my-amp'), backend.rowOf(ORG, 'device_type_override', PATCHED)].filter(Boolean);
    expect(written).toHaveLength(1);
    expect((await copy()).ok).toBe(true);
    expect(backend.rowOf(ORG, 'custom_device', 'my-amp')).not.toBeNull();
    expect(backend.rowOf(ORG, 'device_type_override', PATCHED)).not.toBeNull();
  });

  it('names the types whose destination definition has fewer ports, and leaves them as they are', async () => {
    const { backend, copy } = setup();
    backend.writeDirect(ORG, 'custom_device', 'my-amp', { id: 'my-amp', name: 'Amplificatore', ports: [] });
    backend.writeDirect(ORG, 'device_type_override', PATCHED, { id: PATCHED, description: 'con staffa' });
    const outcome = await copy();
    expect(outcome.ok).toBe(true);
    expect(outcome.message).toMatch(/^Per Amplificatore di sala la libreria di destinazione ha già una definizione con meno porte/);
    expect(backend.rowOf(ORG, 'custom_device', 'my-amp')?.data.ports).toEqual([]);
  });
});
