import { describe, expect, it } from 'vitest';
import {
  auditCountLine,
  authorChoices,
  canGo,
  dayBound,
  formatSize,
  mergeAuditEvents,
  mergeRevisions,
  showMoreLabel,
} from './historyModel';
import { memberChangeEvents } from './collaborators';
import { HISTORY_PAGE_SIZE as CLOUD_PAGE_SIZE, nextCursor } from '../../storage/cloud/projectHistory';
import { changeEventLine, openPagesWarning } from './historyModel';

const me = { kind: 'user', id: 'u-me', name: 'me@example.com' };
const other = { kind: 'user', id: 'u-other', name: 'other@example.com' };
const event = (id: string, at: string, fields: Record<string, unknown> = {}) => ({ id, at, actor: me, type: 'device_renamed', domain: 'device', target: null, summary: id, meta: {}, ...fields });

describe('provenance of the merged log', () => {
  const epoch = '2026-03-10T12:00:00.000Z';
  const server = [{ ...event('e-on-server', '2026-03-10T12:05:00.000Z'), verified: true }];
  const local = [
    event('e-before-epoch', '2026-03-10T11:59:59.999Z'),
    event('e-at-epoch', epoch),
    event('e-on-server', '2026-03-10T12:05:00.000Z'),
    event('e-colleague', '2026-03-10T12:06:00.000Z', { actor: other }),
    event('e-self-recorded', '2026-03-10T12:07:00.000Z', { type: 'revision_created', domain: 'revision' }),
    event('e-folded-late', '2026-03-10T11:00:00.000Z', { lastAt: '2026-03-10T12:08:00.000Z', count: 3, coalesce: 'x' }),
  ];

  it.each([
    ['e-before-epoch', 'legacy'],
    ['e-at-epoch', 'pending'],
    ['e-on-server', 'verified'],
    ['e-colleague', 'legacy'],
    ['e-self-recorded', 'legacy'],
    ['e-folded-late', 'pending'],
  ])('%s is %s', (id, provenance) => {
    const merged = mergeAuditEvents(local, server, { userId: 'u-me', epoch });
    expect(merged.filter((e) => e.id === id).map((e) => e.provenance)).toEqual([provenance]);
  });

  it('lists a server event once and orders by the last moment', () => {
    const merged = mergeAuditEvents(local, server, { userId: 'u-me', epoch });
    expect(merged.map((e) => e.id)).toEqual(['e-before-epoch', 'e-at-epoch', 'e-on-server', 'e-colleague', 'e-self-recorded', 'e-folded-late']);
  });

  it('without a signed-in user nothing is being sent', () => {
    expect(mergeAuditEvents(local, [], { userId: null, epoch }).every((e) => e.provenance === 'legacy')).toBe(true);
  });

  it('merged again, an event keeps its row while its provenance stays and reads anew when it changes', () => {
    const signedOut = mergeAuditEvents(local, [], { userId: null, epoch });
    const signedIn = mergeAuditEvents(local, [], { userId: 'u-me', epoch });
    const verified = mergeAuditEvents(local, server, { userId: 'u-me', epoch });
    const byId = (log: ReturnType<typeof mergeAuditEvents>) => new Map(log.map((e) => [e.id, e]));
    const [a, b, c] = [byId(signedOut), byId(signedIn), byId(verified)];
    expect([a.get('e-at-epoch')?.provenance, b.get('e-at-epoch')?.provenance]).toEqual(['legacy', 'pending']);
    expect(c.get('e-at-epoch')).toBe(b.get('e-at-epoch'));
    expect(b.get('e-colleague')).toBe(a.get('e-colleague'));
    expect(c.get('e-on-server')).toMatchObject({ provenance: 'verified', verified: true });
    // What a merge hands out is its own copy: the project's records never carry a provenance.
    expect(local.every((e) => !('provenance' in e))).toBe(true);
  });
});

describe('date filter bounds', () => {
  it('spans the chosen days from local midnight to the last millisecond', () => {
    const start = new Date(dayBound('2026-03-27', 'start')!);
    const end = new Date(dayBound('2026-03-28', 'end')!);
    expect([start.getFullYear(), start.getMonth(), start.getDate(), start.getHours(), start.getMinutes(), start.getSeconds(), start.getMilliseconds()]).toEqual([2026, 2, 27, 0, 0, 0, 0]);
    expect([end.getDate(), end.getHours(), end.getMinutes(), end.getSeconds(), end.getMilliseconds()]).toEqual([28, 23, 59, 59, 999]);
  });

  it.each(['', '27/03/2026', '2026-3-27'])('ignores %j', (day) => {
    expect(dayBound(day, 'start')).toBeUndefined();
  });
});

describe('count and more lines', () => {
  const tail = ' · gli spostamenti e le modifiche ripetute sullo stesso oggetto entro un minuto sono un solo evento';
  it.each([
    [1, 1, `1 evento${tail}`],
    [3, 3, `3 eventi${tail}`],
    [2, 9, `2 eventi su 9${tail}`],
  ])('%i shown of %i', (shown, total, text) => {
    expect(auditCountLine(shown, total)).toBe(text);
  });

  it.each([
    [100, 100, null],
    [100, 101, 'Mostra un altro'],
    [100, 102, 'Mostra altri 2'],
    [100, 450, 'Mostra altri 100'],
    [7, 7, null],
  ])('%i of %i rows shown', (shown, total, label) => {
    expect(showMoreLabel(shown, total)).toBe(label);
  });
});

describe('authors of the log', () => {
  it('keys by id, else kind; names by the first seen; natural order of names', () => {
    const events = [
      { actor: { kind: 'user', id: 'b', name: 'utente10' } },
      { actor: { kind: 'user', id: 'a', name: 'utente2' } },
      { actor: { kind: 'user', id: 'a', name: 'renamed later' } },
      { actor: { kind: 'local', id: null, name: 'Utente locale' } },
    ];
    expect(authorChoices(events)).toEqual([
      { key: 'local', name: 'Utente locale' },
      { key: 'a', name: 'utente2' },
      { key: 'b', name: 'utente10' },
    ]);
  });
});

describe('the merged revision list', () => {
  const rev = (id: string, number: number, createdAt: string, extra: Record<string, unknown> = {}) => ({ id, number, createdAt, name: id, ...extra });

  it('overlays server rows, adds server-only ones, orders by number then time, and says what is available', () => {
    const local = [rev('r-local', 3, '2026-01-03'), rev('r-both', 1, '2026-01-01', { name: 'local name' }), rev('r-missing', 2, '2026-01-02'), rev('r-failed', 2, '2026-01-04')];
    const server = [rev('r-both', 1, '2026-01-01', { name: 'server name' }), rev('r-remote', 4, '2026-01-05')];
    const shares = new Map([['r-failed', { state: 'failed' as const, message: 'offline' }]]);
    const listed = mergeRevisions(local, server, shares, new Set(['r-local', 'r-both', 'r-failed']));
    expect(listed.map((r) => [r.revision.id, r.cloudState, r.available])).toEqual([
      ['r-remote', 'shared', true],
      ['r-local', 'local', true],
      ['r-failed', 'failed', true],
      ['r-missing', 'local', false],
      ['r-both', 'shared', true],
    ]);
    expect(listed.find((r) => r.revision.id === 'r-both')?.revision.name).toBe('server name');
    expect(listed.find((r) => r.revision.id === 'r-failed')?.cloudMessage).toBe('offline');
  });
});

describe('sizes', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1535, '1 KB'],
    [1_048_575, '1024 KB'],
    [1_048_576, '1.0 MB'],
    [5_400_000, '5.1 MB'],
  ])('%i bytes read %s', (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });
});

describe('pages of the cloud tables', () => {
  const rows = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `id-${i}`, createdAt: `2026-01-01T00:00:${String(59 - (i % 60)).padStart(2, '0')}Z` }));
  it('a full page continues from its last row, a shorter one is the last', () => {
    const full = rows(CLOUD_PAGE_SIZE);
    expect(nextCursor(full)).toEqual({ createdAt: full[CLOUD_PAGE_SIZE - 1].createdAt, id: full[CLOUD_PAGE_SIZE - 1].id });
    expect(nextCursor(rows(CLOUD_PAGE_SIZE - 1))).toBeNull();
    expect(nextCursor([])).toBeNull();
  });
});

describe('where an entry leads', () => {
  const exists = (_type: string, id: string) => id === 'present';
  it.each([
    [{ type: 'device', id: 'present' }, true, true],
    [{ type: 'device', id: 'gone' }, true, false],
    [{ type: 'connection', id: 'present' }, true, true],
    [{ type: 'issue', id: 'i1' }, true, true],
    [{ type: 'switch_port', id: 'p1' }, true, true],
    [{ type: 'zone', id: 'z1' }, true, false],
    [{ type: 'device', id: 'present' }, false, false],
    [{ type: 'revision', id: null }, false, true],
    [{ type: 'issue', id: null }, true, false],
  ])('%j with view change %s', (target, canChangeView, expected) => {
    expect(canGo(target, { canChangeView, exists })).toBe(expected);
  });
});

describe('access changes in the log', () => {
  const m = (userId: string, role: string) => ({ userId, email: `${userId}@example.com`, role, createdAt: '' });
  it.each([
    [
      'a viewer made technician and an editor removed',
      [m('vera', 'viewer'), m('eddy', 'editor')],
      [m('vera', 'technician')],
      [
        ['vera@example.com: Visualizzatore → Tecnico (proposte)', { before: 'viewer', after: 'technician' }],
        ['Accesso rimosso per eddy@example.com', { before: 'editor', after: null }],
      ],
    ],
    ['someone added then removed in one visit (the lists are as they were)', [m('vera', 'viewer')], [m('vera', 'viewer')], []],
    ['a new member', [], [m('teo', 'technician')], [['Accesso concesso a teo@example.com: Tecnico (proposte)', { before: null, after: 'technician' }]]],
    ['an unknown role', [m('x', 'viewer')], [m('x', 'auditor')], [['x@example.com: Visualizzatore → auditor', { before: 'viewer', after: 'auditor' }]]],
  ])('%s', (_what, before, after, expected) => {
    const drafts = memberChangeEvents(before, after);
    expect(drafts.map((d) => [d.summary, d.meta])).toEqual(expected);
    expect(drafts.every((d) => d.type === 'collaborator_role_changed' && d.domain === 'project' && d.target?.type === 'member')).toBe(true);
  });
});

describe('lines of the cloud tables', () => {
  it.each([
    [{ eventType: 'project_saved', projectRevision: 7, changeSummary: { categories: ['devices', 'cable_routes', 'mystery'] }, metadata: {} }, 'Salvataggio · Rev 7 · Dispositivi, Percorsi cavi, mystery'],
    [{ eventType: 'checkpoint_created', projectRevision: 8, changeSummary: null, metadata: { name: 'Prima modifica rack' } }, 'Versione creata · Rev 8 · "Prima modifica rack"'],
    [{ eventType: 'project_exported', projectRevision: null, changeSummary: null, metadata: {} }, 'project_exported'],
  ])('%j', (event, line) => {
    expect(changeEventLine(event)).toBe(line);
  });

  it.each([
    [0, ''],
    [1, ' Attenzione: un altro collaboratore ha il progetto aperto in questo momento — le sue modifiche non sincronizzate potrebbero andare perse.'],
    [2, ' Attenzione: 2 altri collaboratori hanno il progetto aperto in questo momento — le loro modifiche non sincronizzate potrebbero andare perse.'],
  ])('%i other open pages', (others, text) => {
    expect(openPagesWarning(others)).toBe(text);
  });
});
