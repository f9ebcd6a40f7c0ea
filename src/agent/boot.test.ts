import { beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../storage/testing/storageTestEnv';
import { getConsentIdb, resetConsentIdbForTests } from './consents/consentBackend';
import { restoreAgentAccess } from './boot';

const loaded = vi.hoisted(() => ({ count: 0, enabled: true }));
vi.mock('./host/controller', () => {
  loaded.count += 1;
  return { getAgentAccess: () => ({ restore: async () => {}, getState: () => ({ enabled: loaded.enabled }) }) };
});

beforeEach(() => {
  freshStorageEnvironment();
  resetConsentIdbForTests();
});

describe('restoring agent access at start-up', () => {
  it('loads nothing more while the switch is off, and restores the host when it is on', async () => {
    expect(await restoreAgentAccess()).toBe(false);
    expect(loaded.count).toBe(0);
    await getConsentIdb()!.setSwitchedOn(true);
    expect(await restoreAgentAccess()).toBe(true);
    expect(loaded.count).toBe(1);
  });

  it('answers false without IndexedDB', async () => {
    (globalThis as { indexedDB?: unknown }).indexedDB = undefined;
    resetConsentIdbForTests();
    expect(await restoreAgentAccess()).toBe(false);
  });
});
