import { beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../storage/testing/storageTestEnv';
import { getConsentIdb, resetConsentIdbForTests } from './consents/consentBackend';
import { restoreAgentAccess } from './boot';

const loaded = vi.hoisted(() => ({ count: 0, restores: 0, enabled: true }));
vi.mock('./host/controller', () => {
  loaded.count += 1;
  return { getAgentAccess: () => ({ restore: async () => void (loaded.restores += 1), getState: () => ({ enabled: loaded.enabled }) }) };
});

beforeEach(() => {
  freshStorageEnvironment();
  resetConsentIdbForTests();
  window.__QUORL_DESKTOP__ = true;
});

describe('restoring agent access at start-up', () => {
  it('loads nothing more while the switch is off, and restores the host when it is on', async () => {
    expect(await restoreAgentAccess()).toBe(false);
    expect((await indexedDB.databases()).map((d) => d.name)).toEqual([]);
    await getConsentIdb()!.setSwitchedOn(false);
    expect(await restoreAgentAccess()).toBe(false);
    expect(loaded.count).toBe(0);
    await getConsentIdb()!.setSwitchedOn(true);
    expect(await restoreAgentAccess()).toBe(true);
    expect(loaded.count).toBe(1);
  });

  it('answers false in the web app, whatever is stored', async () => {
    await getConsentIdb()!.setSwitchedOn(true);
    window.__QUORL_DESKTOP__ = false;
    const restores = loaded.restores;
    expect(await restoreAgentAccess()).toBe(false);
    expect(loaded.restores).toBe(restores);
  });

  it('answers false without IndexedDB', async () => {
    (globalThis as { indexedDB?: unknown }).indexedDB = undefined;
    resetConsentIdbForTests();
    expect(await restoreAgentAccess()).toBe(false);
  });
});
