import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { getLocalDataOwner, setLocalDataOwner, subscribeLocalDataOwner } from '../../storage/localDataOwner';
import { HostError } from '../hostError';
import { getConsentIdb, resetConsentIdbForTests } from './consentBackend';
import { createAuthority, type ConsentAuthority } from './authority';
import { createConsentStore } from './consentStore';

const pairs = [
  { localId: 'proj-1', cloudId: null },
  { localId: 'proj-2', cloudId: 'cloud-2' },
];

let clock = 1_000_000;
async function setUp() {
  const consents = createConsentStore(getConsentIdb()!, { now: () => clock });
  const makeAuthority = () => createAuthority({ consents, getOwner: getLocalDataOwner, subscribeOwner: subscribeLocalDataOwner, now: () => clock });
  const issued = await consents.create({ accountId: 'user-a', clientLabel: 'agent', projects: pairs, ttlMs: 3_600_000 });
  return { consents, makeAuthority, issued };
}

beforeEach(() => {
  freshStorageEnvironment();
  resetConsentIdbForTests();
  setLocalDataOwner('user-a');
  clock = 1_000_000;
});

describe('consent authority', () => {
  it('gives a handle with references stable within one run and new after a restart', async () => {
    const { makeAuthority, issued } = await setUp();
    const first = makeAuthority();
    const handle = (await first.begin(issued.token))!;
    expect(handle.isCurrent()).toBe(true);
    expect(handle.refs.map((r) => r.pair)).toEqual(pairs);
    expect(handle.refs.map((r) => r.ref)).toEqual([expect.stringMatching(/^p_[0-9a-f]{24}$/), expect.stringMatching(/^p_[0-9a-f]{24}$/)]);
    expect(await handle.refOf(pairs[1])).toBe(handle.refs[1].ref);
    const again = (await first.begin(issued.token))!;
    expect(again.refs).toEqual(handle.refs);
    const restarted = (await makeAuthority().begin(issued.token))!;
    expect(restarted.refs[0].ref).not.toBe(handle.refs[0].ref);
  });

  type Context = Awaited<ReturnType<typeof setUp>> & { authority: ConsentAuthority };
  it.each<[string, (ctx: Context) => unknown]>([
    ['the account changes', () => setLocalDataOwner('user-b')],
    ['the authorisation is revoked', ({ consents, issued }) => consents.revoke('user-a', issued.consent.consentId)],
    ['every authorisation is cleared', ({ consents }) => consents.clearAll()],
    ['the cloud reports an authentication error', ({ authority }) => authority.noteCloudAuthError()],
    ['the backend user changes', ({ authority }) => authority.noteSessionIdentityChange()],
    ['the host shuts down', ({ authority }) => authority.shutdown()],
  ])('a bump when %s aborts every handle', async (_name, bump) => {
    const ctx = await setUp();
    const authority = ctx.makeAuthority();
    const handles = [(await authority.begin(ctx.issued.token))!, (await authority.begin(ctx.issued.token))!];
    await bump({ ...ctx, authority });
    for (const handle of handles) {
      expect(handle.signal.aborted).toBe(true);
      expect(handle.isCurrent()).toBe(false);
      expect(() => handle.assertCurrent()).toThrow(HostError);
    }
  });

  it('refuses unknown, expired and signed-out tokens, and follows the caller\'s abort', async () => {
    const { makeAuthority, issued } = await setUp();
    const authority = makeAuthority();
    expect(await authority.begin(`qrl_${'0'.repeat(64)}`)).toBeNull();
    const caller = new AbortController();
    const handle = (await authority.begin(issued.token, caller.signal))!;
    caller.abort();
    expect(handle.isCurrent()).toBe(false);
    clock += 3_600_000;
    expect(await authority.begin(issued.token)).toBeNull();
    clock -= 1;
    expect(await authority.begin(issued.token)).not.toBeNull();
    setLocalDataOwner(null);
    expect(await authority.begin(issued.token)).toBeNull();
  });

  it('a handle expires with its authorisation', async () => {
    const { makeAuthority, issued } = await setUp();
    const handle = (await makeAuthority().begin(issued.token))!;
    clock = issued.consent.expiresAt;
    expect(handle.isCurrent()).toBe(false);
  });
});
