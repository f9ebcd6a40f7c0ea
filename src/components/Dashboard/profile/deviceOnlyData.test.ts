// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createProject, setCloudSyncState, type ProjectMeta } from '../../../storage';
import { setLocalDataOwner } from '../../../storage/localDataOwner';
import { freshStorageEnvironment, MemoryStorage } from '../../../storage/testing/storageTestEnv';
import { DEVICE_WIPE_FLAG_KEY } from '../../../storage/deviceWipe';
import { assessDeviceOnlyData, deviceStores, type DeviceOnlyData, type DeviceStores } from './deviceOnlyData';
import { removeDeviceData } from './removeDeviceData';
import { passwordChangeProblem } from './passwordChange';

const meta = (id: string, extra: Partial<ProjectMeta> = {}) => ({ id, name: id, createdAt: 0, updatedAt: 0, ...extra }) as ProjectMeta;
const storage = (entries: Record<string, unknown>) => {
  const store = new MemoryStorage();
  for (const [key, value] of Object.entries(entries)) store.setItem(key, typeof value === 'string' ? value : JSON.stringify(value));
  return store;
};

/** One device used by two accounts: a bit of everything, some of it unreadable. */
function fixtureDevice() {
  const local = storage({
    'quorl-library-v2:user:u1:scope:acct:u1': { v: 2, entries: [{ k: 'custom_device', i: 'a', s: 'synced' }, { k: 'custom_device', i: 'b', s: 'modified' }, { k: 'override', i: 'c', s: 'new' }, { i: 'd' }] },
    'quorl-library-v2:user:u2:unassigned': { v: 2, entries: [{ i: 'e', s: 'synced' }, { i: 'f', s: 'new' }] },
    'quorl-library-v2:user:u2:scope:org:o1': '{not json',
    'quorl-library-v2:user:u1:archive': { v: 2, entries: [{ i: 'g', s: 'new' }] },
    'quorl-support-drafts:u1': { d1: { fields: { subject: '  ', body: 'Il cavo non si vede' } }, d2: { fields: { subject: '   ', body: '' } }, d3: { fields: { body: 7 } } },
    'quorl-support-drafts:u2': '[oops',
    'quorl-language': 'it',
  });
  // The cache holds the live copy of a key that local storage still keeps from before the move.
  const cache = storage({ 'quorl-library-v2:user:u1:scope:acct:u1': { v: 2, entries: [{ i: 'b', s: 'modified' }] } });
  const stores: DeviceStores = {
    projectMetas: async () => [
      meta('p1'),
      meta('p2'),
      meta('p3', { cloudProjectId: 'c3', cloudDirty: true }),
      meta('p4', { cloudProjectId: 'c4' }),
      meta('p5', { cloudProjectId: 'c5', pendingEntityDirtyKeys: ['device:d1'] }),
    ],
    projectBundles: async () => [
      { devices: [], attachments: [{ id: 'att-1', blobId: 'blob-1' }, { id: 'att-2', blobId: 'blob-2' }] },
      { devices: [], attachments: [{ id: 'att-3', blobId: 'blob-1' }, { id: 'att-4', blobId: '' }] },
      null,
    ],
    recoveryCopies: async () => [{ id: 'r1' }],
  };
  return { local, cache, stores };
}

beforeEach(() => {
  freshStorageEnvironment();
});

describe('assessDeviceOnlyData', () => {
  it('counts what exists only here, in report order, leaving out kinds with nothing', async () => {
    const { local, cache, stores } = fixtureDevice();
    const counted = await assessDeviceOnlyData(local, cache, { ...stores, localTemplates: async () => 3 });
    expect(counted.map(({ key, count }) => [key, count])).toEqual([
      ['local-projects', 2],
      ['unsent-changes', 2],
      ['attachments', 2],
      ['library', 3],
      ['recovery', 1],
      ['templates', 3],
      ['support-drafts', 1],
    ]);
    expect(counted[0].label).toBe('progetti solo su questo dispositivo (mai salvati nel cloud)');
  });

  it('counts a store that fails as empty and still reports the others', async () => {
    const { local, cache, stores } = fixtureDevice();
    const failing = async () => {
      throw new Error('blocked');
    };
    const counted = await assessDeviceOnlyData(local, null, { projectMetas: failing, projectBundles: failing, recoveryCopies: stores.recoveryCopies, localTemplates: failing });
    expect(counted.map((kind) => kind.key)).toEqual(['library', 'recovery', 'support-drafts']);
    expect(await assessDeviceOnlyData(null, cache, { projectMetas: async () => [], projectBundles: async () => [], recoveryCopies: async () => [] })).toEqual([
      { key: 'library', label: 'elementi della libreria dispositivi non ancora sincronizzati', count: 1 },
    ]);
  });

  it('reads the device stores of every account', async () => {
    setLocalDataOwner('user-a');
    await createProject('Solo qui');
    const linked = await createProject('Nel cloud');
    await setCloudSyncState(linked, { cloudProjectId: 'cloud-1', cloudDirty: true });
    setLocalDataOwner('user-b');
    await createProject('Di un altro account');
    const counted = await assessDeviceOnlyData(new MemoryStorage(), null, deviceStores);
    expect(counted.map(({ key, count }) => [key, count])).toEqual([
      ['local-projects', 2],
      ['unsent-changes', 1],
    ]);
  });
});

describe('removeDeviceData', () => {
  const kinds: DeviceOnlyData[] = [
    { key: 'unsent-changes', label: 'progetti cloud con modifiche non ancora caricate', count: 2 },
    { key: 'support-drafts', label: 'bozze di richieste di supporto non inviate', count: 3 },
  ];

  function steps(answers: boolean[], found: DeviceOnlyData[]) {
    const questions: string[] = [];
    const confirm = vi.fn(async (message: string, _options?: unknown) => {
      questions.push(message);
      return answers.shift() ?? false;
    });
    const signOut = vi.fn(async () => {
      throw new Error('offline');
    });
    const reload = vi.fn();
    return { questions, confirm, signOut, reload, assess: async () => found };
  }

  it.each<[string, boolean[], DeviceOnlyData[], number]>([
    ['cancelling the first question', [false], kinds, 1],
    ['cancelling the second question', [true, false], kinds, 2],
  ])('%s leaves the flag unset and the user signed in', async (_name, answers, found, asked) => {
    const run = steps(answers, found);
    expect(await removeDeviceData(run)).toBe('cancelled');
    expect(run.questions).toHaveLength(asked);
    expect(localStorage.getItem(DEVICE_WIPE_FLAG_KEY)).toBeNull();
    expect(run.signOut).not.toHaveBeenCalled();
    expect(run.reload).not.toHaveBeenCalled();
  });

  it('names the kinds in the second question, then sets the flag, signs out despite a failure and reloads', async () => {
    const run = steps([true, true], kinds);
    expect(await removeDeviceData(run)).toBe('requested');
    expect(run.questions[1]).toBe(
      'ATTENZIONE — su questo dispositivo ci sono dati che non esistono altrove e andrebbero persi per sempre: 2 progetti cloud con modifiche non ancora caricate; 3 bozze di richieste di supporto non inviate. Salva nel cloud o esporta ciò che vuoi conservare prima di continuare.',
    );
    expect(run.confirm.mock.calls[1][1]).toEqual({ confirmLabel: 'Elimina definitivamente', cancelLabel: 'Annulla' });
    expect([localStorage.getItem(DEVICE_WIPE_FLAG_KEY), run.signOut.mock.calls.length, run.reload.mock.calls.length]).toEqual(['1', 1, 1]);
  });

  it('asks once on a device with nothing of its own', async () => {
    const run = steps([true], []);
    expect(await removeDeviceData(run)).toBe('requested');
    expect(run.questions).toHaveLength(1);
    expect(run.confirm.mock.calls[0][1]).toEqual({ confirmLabel: 'Continua', cancelLabel: 'Annulla' });
  });
});

describe('the password change checks', () => {
  const SHORT = 'La nuova password deve avere almeno 6 caratteri.';
  const MISMATCH = 'Le due password non coincidono.';
  const SAME = 'La nuova password deve essere diversa da quella attuale.';
  it.each([
    ['a five-character password, even with a confirmation that differs', 'vecchia1', 'abcde', 'xyz', SHORT],
    ['a confirmation that differs', 'vecchia1', 'nuova-1', 'nuova-2', MISMATCH],
    ['the current password again, only after the other checks', 'vecchia1', 'vecchia1', 'vecchia1', SAME],
    ['the current password too short', 'abc', 'abc', 'abc', SHORT],
    ['a good change', 'vecchia1', 'nuova-1', 'nuova-1', null],
  ])('%s', (_name, current, next, confirmation, problem) => {
    expect(passwordChangeProblem(current, next, confirmation)).toBe(problem);
  });
});
