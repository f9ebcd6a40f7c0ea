import { describe, expect, it } from 'vitest';
import { describeSyncStatus, type SyncStatusInputs, type SyncStatusKey, type UploadQueueState } from './syncStatus';

const sync = (status: SyncStatusInputs['sync']['status'], extra: Partial<SyncStatusInputs['sync']> = {}) => ({ status, lastError: null, errorKind: null, remoteNewer: false, ...extra });
const uploads = (status: UploadQueueState['status'], extra: Partial<UploadQueueState> = {}): UploadQueueState => ({ status, pendingRevisions: 0, pendingAuditEvents: 0, lastError: null, errorKind: null, ...extra });
const base: SyncStatusInputs = { sync: sync('synced'), uploads: null, persistBlocked: false, merge: 'idle', localSaveError: null };

describe('the sync status line', () => {
  // Each row adds the condition that makes its key win over the rows below it.
  const cases: Array<[string, Partial<SyncStatusInputs>, SyncStatusKey]> = [
    ['a failed local save beats everything', { localSaveError: { message: 'disco pieno' }, persistBlocked: true, sync: sync('conflict') }, 'local-failed'],
    ['a blocked project beats a conflict', { persistBlocked: true, sync: sync('conflict') }, 'paused'],
    ['a conflict beats a read-only role', { sync: sync('conflict') }, 'conflict'],
    ['a newer remote while dirty is a conflict', { sync: sync('dirty', { remoteNewer: true }) }, 'conflict'],
    ['unless a merge is running', { sync: sync('dirty', { remoteNewer: true }), merge: 'checking-merge' }, 'syncing'],
    ['read-only', { sync: sync('read-only') }, 'read-only'],
    ['local only beats pending uploads', { sync: sync('local-only'), uploads: uploads('sending') }, 'saved-local'],
    ['a rebase shows as syncing', { merge: 'rebasing' }, 'syncing'],
    ['uploads being sent show as syncing', { uploads: uploads('sending') }, 'syncing'],
    ['offline beats an upload failure', { sync: sync('offline'), uploads: uploads('blocked') }, 'offline'],
    ['uploads waiting after a network error are offline', { uploads: uploads('waiting', { errorKind: 'network' }) }, 'offline'],
    ['uploads waiting for another reason have failed', { uploads: uploads('waiting', { errorKind: 'server' }) }, 'failed'],
    ['an error beats pending changes', { sync: sync('error', { errorKind: 'server', lastError: 'boom' }) }, 'failed'],
    ['dirty is pending', { sync: sync('dirty') }, 'pending'],
    ['pending uploads alone are pending', { uploads: uploads('idle', { pendingAuditEvents: 2 }) }, 'pending'],
    ['otherwise synced', {}, 'synced'],
  ];
  it.each(cases)('%s', (_name, inputs, key) => {
    expect(describeSyncStatus({ ...base, ...inputs }).key).toBe(key);
  });

  it('explains what a failure means for the work on this device', () => {
    const detail = (errorKind: string, lastError: string | null = null) => describeSyncStatus({ ...base, sync: sync('error', { errorKind: errorKind as never, lastError }) }).detail;
    expect(detail('rls')).toMatch(/^Accesso al progetto cloud revocato/);
    expect(detail('forbidden')).toBe(detail('rls'));
    expect(detail('not_found')).toMatch(/^Il progetto cloud non esiste più/);
    expect(detail('auth')).toMatch(/^Sessione scaduta/);
    expect(detail('server', 'Errore del server')).toBe('Errore del server');
    const offline = describeSyncStatus({ ...base, sync: sync('offline') });
    expect([offline.text, offline.tone, offline.retry]).toEqual(['Offline — salvato localmente', 'warn', true]);
    expect(describeSyncStatus(base).retry).toBe(false);
  });
});
