import { afterEach, describe, expect, it } from 'vitest';
import { getRecentErrors, installErrorCapture, recordRecentError, redactMessage, resetRecentErrorsForTests } from './recentErrors';

afterEach(() => resetRecentErrorsForTests());

describe('redacting error messages', () => {
  it.each([
    ['Failed to open "Sala riunioni.dwg"', 'Failed to open ‹…›'],
    ['fetch https://api.example.test/rest/v1/projects?id=7 failed', 'fetch ‹url› failed'],
    ['mail to ada.rossi+work@studio-av.it bounced', 'mail to ‹email› bounced'],
    ['device 00:1a:2b:3c:4d:5e at 192.168.1.20', 'device ‹mac› at ‹ip›'],
    ['peer fe80::1 and 2001:db8:0:0:0:0:0:1 lost', 'peer ‹ip› and ‹ip› lost'],
    ['cannot read C:\\Users\\utente\\Documents\\plan.dwg now', 'cannot read ‹path›'],
    ['missing in /home/ada/progetti, retrying', 'missing in ‹path›, retrying'],
    ['Saved plan.pdf', 'Saved ‹file›'],
    ['host nas-01.local down', 'host ‹host› down'],
    ['e.g stays', 'e.g stays'],
    ['code 0f8fad5b-d9cb-469f-a165-70867728950e', 'code ‹id›'],
    ['key sb_secret_abcdefghijklmnopqrstuvwx used', 'key ‹token› used'],
    ['serial AB12CD34EF56GH78 refused', 'serial ‹token› refused'],
    ['error 40123', 'error ‹n›'],
    ['error 4012', 'error 4012'],
    ["Can't open 'x'", 'Can‹…›x\''],
    ['release3.2 ready', '‹host› ready'],
    [undefined, ''],
  ])('%j becomes %j', (input, output) => {
    expect(redactMessage(input)).toBe(output);
  });

  it('cuts a long message to 200 characters', () => {
    expect(redactMessage('a '.repeat(150))).toHaveLength(200);
  });

  const megabyte = 1 << 20;
  it.each([
    ['a token cut in the middle', `denied for ${'x'.repeat(200)} ${'k9'.repeat(megabyte)}`, `denied for ‹token› …`],
    ['a quotation closed after the cut', `cannot parse "${'secret words '.repeat(megabyte / 13)}"`, 'cannot parse ‹…›…'],
    ['a path whose end is past the cut', `missing ${'/dir'.repeat(megabyte / 4)}`, 'missing …'],
    ['a run of letters a megabyte long', 'a'.repeat(megabyte), '…'],
  ])('a message of a megabyte with %s shows nothing of what the cut hid', (_name, input, output) => {
    expect(redactMessage(input)).toBe(output);
  });
});

describe('the recent-error ring', () => {
  it('keeps the last ten with a clean name and a redacted message', () => {
    for (let i = 1; i <= 11; i++) recordRecentError(new Error(`failure ${i} at 10.0.0.${i}`));
    const odd = new Error('bad');
    odd.name = 'Bad-Name';
    recordRecentError(odd);
    recordRecentError(new TypeError('x is not a function'));
    const kept = getRecentErrors();
    expect(kept.map((e) => e.message)).toEqual([...Array.from({ length: 8 }, (_, i) => `failure ${i + 4} at ‹ip›`), 'bad', 'x is not a function']);
    expect(kept.slice(-2).map((e) => e.name)).toEqual(['Error', 'TypeError']);
    expect(kept[0].at).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z$/);
  });

  it('captures uncaught errors and rejections of the window, installed once', () => {
    installErrorCapture(window);
    installErrorCapture(window);
    window.dispatchEvent(new ErrorEvent('error', { error: new RangeError('index 123456 out of range') }));
    const rejection = new Event('unhandledrejection') as Event & { reason?: unknown };
    rejection.reason = 'lost /srv/data/plan';
    window.dispatchEvent(rejection);
    expect(getRecentErrors().map((e) => [e.name, e.message])).toEqual([
      ['RangeError', 'index ‹n› out of range'],
      ['Error', 'lost ‹path›'],
    ]);
  });
});
