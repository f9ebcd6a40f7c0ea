import { describe, expect, it } from 'vitest';
import { initialUpdaterState, progressFraction, updaterReducer, type UpdaterAction, type UpdaterState, type UpdaterStatus } from './updaterState';

const AVAILABLE = { version: '1.2.5', notes: 'n', date: null };

function at(status: UpdaterStatus, extra: Partial<UpdaterState> = {}): UpdaterState {
  return { ...initialUpdaterState(true), state: status, ...extra };
}

const CHECKED_FOUND: UpdaterAction = { type: 'checked', available: true, currentVersion: '1.2.4', version: '1.2.5', notes: null, date: null, at: 't' };
const CHECKED_NONE: UpdaterAction = { type: 'checked', available: false, currentVersion: '1.2.4', at: 't' };

describe('updaterReducer', () => {
  // [from, action, expected state, or null when the action does not apply]
  const table: Array<[UpdaterState, UpdaterAction, UpdaterStatus | null]> = [
    [at('idle'), { type: 'check' }, 'checking'],
    [at('checking'), { type: 'check' }, 'checking'],
    [at('failed'), { type: 'check' }, 'checking'],
    [at('available', { available: AVAILABLE }), { type: 'check' }, 'checking'],
    [at('up-to-date'), { type: 'check' }, 'checking'],
    [at('unsupported'), { type: 'check' }, null],
    [at('downloading'), { type: 'check' }, null],
    [at('installing'), { type: 'check' }, null],
    [at('ready-to-restart'), { type: 'check' }, null],
    [at('checking'), CHECKED_FOUND, 'available'],
    [at('checking'), CHECKED_NONE, 'up-to-date'],
    [at('idle'), CHECKED_FOUND, null],
    [at('available', { available: AVAILABLE }), { type: 'download' }, 'downloading'],
    [at('failed', { available: AVAILABLE }), { type: 'download' }, 'downloading'],
    [at('failed'), { type: 'download' }, null],
    [at('up-to-date'), { type: 'download' }, null],
    [at('downloading'), { type: 'installing' }, 'installing'],
    [at('available'), { type: 'installing' }, null],
    [at('installing'), { type: 'installed' }, 'ready-to-restart'],
    [at('downloading'), { type: 'installed' }, 'ready-to-restart'],
    [at('available'), { type: 'installed' }, null],
    [at('ready-to-restart'), { type: 'failed', kind: 'unknown', message: 'x' }, 'failed'],
    [at('unsupported'), { type: 'failed', kind: 'offline', message: 'x' }, 'failed'],
  ];
  it.each(table)('%# from %o with %o', (from, action, expected) => {
    const next = updaterReducer(from, action);
    if (expected === null) expect(next).toBe(from);
    else expect(next.state).toBe(expected);
  });

  it('records what a check found and keeps available and the version through a failure', () => {
    let state = updaterReducer(at('checking'), { ...CHECKED_FOUND, notes: null, date: '2026-03-01T10:00:00Z', at: '2026-03-01T11:00:00Z' });
    expect(state).toMatchObject({
      currentVersion: '1.2.4',
      available: { version: '1.2.5', notes: '', date: '2026-03-01T10:00:00Z' },
      checkedAt: '2026-03-01T11:00:00Z',
    });
    state = updaterReducer(updaterReducer(state, { type: 'check' }), { type: 'failed', kind: 'offline', message: 'm' });
    expect(state).toMatchObject({ state: 'failed', available: { version: '1.2.5' }, currentVersion: '1.2.4', error: { kind: 'offline', message: 'm', during: 'checking' } });
    // A check that found nothing forgets the earlier update.
    expect(updaterReducer(updaterReducer(state, { type: 'check' }), CHECKED_NONE).available).toBeNull();
  });

  it('starts a download from zero with no total, and keeps a total only when it is positive', () => {
    const downloading = updaterReducer(at('available', { available: AVAILABLE, error: null }), { type: 'download' });
    expect(downloading.progress).toEqual({ downloaded: 0, total: null });
    expect(updaterReducer(downloading, { type: 'progress', downloaded: 10, total: 0 }).progress).toEqual({ downloaded: 10, total: null });
    expect(updaterReducer(downloading, { type: 'progress', downloaded: 10, total: 40 }).progress).toEqual({ downloaded: 10, total: 40 });
    expect(progressFraction({ downloaded: 50, total: 40 })).toBe(1);
    expect(progressFraction({ downloaded: 10, total: null })).toBeNull();
  });
});
