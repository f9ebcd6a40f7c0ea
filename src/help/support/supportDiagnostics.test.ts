import { afterEach, describe, expect, it } from 'vitest';
import { recordRecentError, resetRecentErrorsForTests } from './recentErrors';
import { buildSupportDiagnostics, diagnosticsPreview, sanitizeDiagnostics } from './supportDiagnostics';

afterEach(resetRecentErrorsForTests);

describe('support diagnostics', () => {
  it('keeps schema keys of the right kind, in schema order, and drops everything else', () => {
    const errors = Array.from({ length: 15 }, (_, i) => ({ at: '2026-03-01T09:15:02Z-extra', name: i === 14 ? '' : 'TypeError', message: `at 10.0.0.${i}` }));
    const clean = sanitizeDiagnostics({ online: 'yes', screen: 1440, appVersion: 'x'.repeat(120), token: 'secret', pendingUploads: Number.NaN, cloudSchemaVersion: 2, localSaveFailing: false, recentErrors: errors });
    expect(Object.keys(clean)).toEqual(['appVersion', 'cloudSchemaVersion', 'localSaveFailing', 'recentErrors']);
    expect(clean.appVersion).toHaveLength(80);
    expect(clean.recentErrors).toHaveLength(10);
    expect(clean.recentErrors![0]).toEqual({ at: '2026-03-01T09:15:02Z', name: 'TypeError', message: 'at ‹ip›' });
    expect(clean.recentErrors![9].name).toBe('Error');
  });

  it('previews exactly what is sent, one row per present key', () => {
    const rows = diagnosticsPreview(sanitizeDiagnostics({ online: false, runtime: 'web', recentErrors: [], pendingUploads: 0 }));
    expect(rows).toEqual([
      { key: 'runtime', label: 'Tipo di app (desktop / web)', value: 'web' },
      { key: 'online', label: 'Connessione al momento dell’invio', value: 'no' },
      { key: 'pendingUploads', label: 'Invii cloud in attesa (numero)', value: '0' },
      { key: 'recentErrors', label: 'Errori recenti dell’app (tipo e messaggio ripulito)', value: 'nessuno' },
    ]);
    const withErrors = diagnosticsPreview({ recentErrors: [{ at: 'T1', name: 'TypeError', message: 'a' }, { at: 'T2', name: 'Error', message: 'b' }] });
    expect(withErrors[0].value).toBe('T1 TypeError: a\nT2 Error: b');
  });

  it('gathers the running app: versions, window, the states it can read and the redacted error ring', async () => {
    recordRecentError(new TypeError('cannot open /home/ada/plans/site.dwg'));
    const snapshot = await buildSupportDiagnostics();
    expect(snapshot).toMatchObject({ runtime: 'web', cloudSchemaVersion: 2, backupFormatVersion: 1, savedViewsVersion: 2, online: true, localSaveFailing: false });
    expect(snapshot.screen).toBe(`${window.innerWidth}×${window.innerHeight}`);
    expect(snapshot.recentErrors).toEqual([{ at: expect.stringMatching(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/), name: 'TypeError', message: 'cannot open ‹path›' }]);
    expect(JSON.stringify(snapshot)).not.toContain('ada');
  });
});
