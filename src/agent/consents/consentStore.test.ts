import { beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment, type MemoryStorage } from '../../storage/testing/storageTestEnv';
import { CONSENT_DIRTY_KEY, createMemoryConsentBackend, getConsentIdb, resetConsentIdbForTests, type ConsentBackend } from './consentBackend';
import type { ConsentRequest } from './consentRecord';
import { createConsentStore, type ConsentEvent } from './consentStore';
import { constantTimeEqual, sha256Hex } from './tokens';

const HOUR = 3_600_000;
const pair = (i: number) => ({ localId: `proj-${i}`, cloudId: null });
const request = (extra: Partial<ConsentRequest> = {}): ConsentRequest => ({
  accountId: 'user-a',
  clientLabel: 'Claude Code',
  projects: [pair(1)],
  ttlMs: HOUR,
  ...extra,
});

let local: MemoryStorage;
beforeEach(() => {
  ({ localStorage: local } = freshStorageEnvironment());
  resetConsentIdbForTests();
});

/** A backend over IndexedDB whose writes can be made to fail. */
function failingBackend() {
  const real = getConsentIdb()!;
  const control = { failWrites: false };
  const backend: ConsentBackend = {
    ...real,
    write: (accountId, records) => (control.failWrites ? Promise.reject(new Error('disk full')) : real.write(accountId, records)),
    clear: () => (control.failWrites ? Promise.reject(new Error('disk full')) : real.clear()),
  };
  return { backend, control, real };
}

describe('creating an authorisation', () => {
  it.each<[string, Partial<ConsentRequest>, string | null]>([
    ['50 projects', { projects: Array.from({ length: 50 }, (_, i) => pair(i)) }, null],
    ['51 projects', { projects: Array.from({ length: 51 }, (_, i) => pair(i)) }, 'bad_projects'],
    ['no project, read only', { projects: [] }, 'bad_projects'],
    ['no project, may propose new projects', { projects: [], capabilities: { proposeNewProject: true } }, null],
    ['no project, may also propose changes', { projects: [], capabilities: { proposeNewProject: true, proposeExisting: true } }, 'bad_projects'],
    ['a pair with neither id', { projects: [{ localId: null, cloudId: null }] }, 'bad_projects'],
    ['an id with a slash', { projects: [{ localId: 'a/b', cloudId: null }] }, 'bad_projects'],
    ['all with a project list', { scope: 'all' }, 'bad_projects'],
    ['all without projects', { scope: 'all', projects: undefined }, null],
    ['an unknown scope', { scope: 'some' }, 'bad_scope'],
    ['an unknown capability', { capabilities: { deleteAll: true } }, 'bad_capabilities'],
    ['a capability that is no boolean', { capabilities: { proposeExisting: 'yes' } }, 'bad_capabilities'],
    ['no account', { accountId: '' }, 'bad_account'],
    ['59,999 ms', { ttlMs: 59_999 }, 'bad_ttl'],
    ['2,592,000,001 ms', { ttlMs: 2_592_000_001 }, 'bad_ttl'],
    ['an infinite lifetime', { ttlMs: Infinity }, 'bad_ttl'],
    ['one hour', { ttlMs: 3_600_000 }, null],
    ['thirty days', { ttlMs: 2_592_000_000 }, null],
    ['a blank label', { clientLabel: '   ' }, 'bad_label'],
  ])('%s', async (_name, extra, code) => {
    const store = createConsentStore(getConsentIdb()!);
    const outcome = store.create(request(extra));
    if (code === null) await expect(outcome).resolves.toBeTruthy();
    else await expect(outcome).rejects.toMatchObject({ name: 'ConsentError', code });
    expect(await store.list('user-a')).toHaveLength(code === null ? 1 : 0);
  });

  it('issues the token once, keeps only its digest and cuts the label to 100 characters', async () => {
    const store = createConsentStore(getConsentIdb()!);
    const { consent, token } = await store.create(request({ clientLabel: `  ${'x'.repeat(150)}  `, projects: [pair(1), pair(1), pair(2)] }));
    expect(token).toMatch(/^qrl_[0-9a-f]{64}$/);
    expect(consent.consentId).toMatch(/^[0-9a-f]{16}$/);
    expect(consent.clientLabel).toBe('x'.repeat(100));
    expect(consent.projects).toEqual([pair(1), pair(2)]);
    expect(consent).not.toHaveProperty('tokenHash');
    const stored = await getConsentIdb()!.read('user-a');
    expect(stored[0].tokenHash).toBe(await sha256Hex(token));
    expect(JSON.stringify(stored)).not.toContain(token.slice(4));
    expect(await store.tokenDigests('user-a')).toEqual({ hashes: [stored[0].tokenHash], nextExpiryAt: consent.expiresAt });
  });

  it('finds a record only by a well-formed token of its own account', async () => {
    const store = createConsentStore(getConsentIdb()!);
    const { consent, token } = await store.create(request());
    expect(await store.findByToken('user-a', token)).toEqual(consent);
    expect(await store.findByToken('user-b', token)).toBeNull();
    expect(await store.findByToken('user-a', token.replace('qrl_', 'xyz_'))).toBeNull();
    expect(await store.findByToken('user-a', token + 'a'.repeat(200))).toBeNull();
  });

  it('prunes expired records of the account on the next create', async () => {
    let clock = 1_000_000;
    const store = createConsentStore(getConsentIdb()!, { now: () => clock });
    await store.create(request({ ttlMs: 60_000 }));
    clock += 60_000;
    expect(await store.list('user-a')).toHaveLength(1);
    expect((await store.tokenDigests('user-a')).hashes).toEqual([]);
    await store.create(request());
    expect(await store.list('user-a')).toHaveLength(1);
  });
});

describe('revoking and clearing', () => {
  it('revoking twice answers true then false and sends one event', async () => {
    const store = createConsentStore(getConsentIdb()!);
    const events: ConsentEvent[] = [];
    store.subscribe((e) => events.push(e));
    const { consent } = await store.create(request());
    expect(await store.revoke('user-a', consent.consentId)).toBe(true);
    expect(await store.revoke('user-a', consent.consentId)).toBe(false);
    expect(events.map((e) => e.type)).toEqual(['created', 'revoked']);
    expect(local.getItem(CONSENT_DIRTY_KEY)).toBe('0');
  });

  it('a failing backend revokes at once, keeps the dirty flag, and the next settle wipes everything', async () => {
    const { backend, control, real } = failingBackend();
    const store = createConsentStore(backend);
    const revokedToo = await store.create(request());
    const kept = await store.create(request({ accountId: 'user-b' }));
    const events: ConsentEvent[] = [];
    store.subscribe((e) => events.push(e));

    control.failWrites = true;
    await expect(store.revoke('user-a', revokedToo.consent.consentId)).rejects.toThrow('disk full');
    expect(events).toEqual([{ type: 'revoked', accountId: 'user-a', consentId: revokedToo.consent.consentId }]);
    expect(await store.list('user-a')).toEqual([]);
    expect(await store.findByToken('user-a', revokedToo.token)).toBeNull();
    expect(await real.read('user-a')).toHaveLength(1);
    expect(local.getItem(CONSENT_DIRTY_KEY)).toBe('1');

    // The next start of the page: a new store over the same storage.
    control.failWrites = false;
    const restarted = createConsentStore(backend);
    expect(await restarted.settle()).toBe(true);
    expect(await restarted.list('user-a')).toEqual([]);
    expect(await restarted.findByToken('user-b', kept.token)).toBeNull();
    expect(local.getItem(CONSENT_DIRTY_KEY)).toBe('0');
    expect(await restarted.settle()).toBe(false);
  });

  it('a failed clear of everything hides every record until a later create clears again', async () => {
    const { backend, control, real } = failingBackend();
    const store = createConsentStore(backend);
    await store.create(request());
    control.failWrites = true;
    await expect(store.clearAll()).rejects.toThrow('disk full');
    expect(await store.list('user-a')).toEqual([]);
    control.failWrites = false;
    await store.create(request({ clientLabel: 'second' }));
    expect((await real.read('user-a')).map((r) => r.clientLabel)).toEqual(['second']);
  });

  it('an unreadable dirty flag counts as dirty', async () => {
    const backend = { ...createMemoryConsentBackend(), isDirty: () => { throw new Error('no storage'); } };
    const store = createConsentStore(backend);
    await store.create(request());
    expect(await store.settle()).toBe(true);
    expect(await store.list('user-a')).toEqual([]);
  });

  it('clearing one account leaves the others', async () => {
    const store = createConsentStore(getConsentIdb()!);
    await store.create(request());
    await store.create(request({ accountId: 'user-b' }));
    await store.clearAccount('user-a');
    expect(await store.list('user-a')).toEqual([]);
    expect(await store.list('user-b')).toHaveLength(1);
  });
});

describe('the switch row', () => {
  it('is absent (off) at first and kept across connections', async () => {
    const idb = getConsentIdb()!;
    expect(await idb.isSwitchedOn()).toBe(false);
    await idb.setSwitchedOn(true);
    resetConsentIdbForTests();
    expect(await getConsentIdb()!.isSwitchedOn()).toBe(true);
  });
});

describe('constantTimeEqual', () => {
  it.each([
    ['abc', 'abc', true],
    ['abc', 'abd', false],
    ['abc', 'abcd', false],
    ['', '', true],
  ])('%s vs %s', (a, b, equal) => expect(constantTimeEqual(a, b)).toBe(equal));

  it('does not stop at the first difference', () => {
    const a = 'a'.repeat(64);
    const reads = vi.spyOn(String.prototype, 'charCodeAt');
    constantTimeEqual(a, 'b' + a.slice(1));
    const early = reads.mock.calls.length;
    reads.mockClear();
    constantTimeEqual(a, a.slice(1) + 'b');
    expect(reads.mock.calls.length).toBe(early);
    reads.mockRestore();
  });
});
