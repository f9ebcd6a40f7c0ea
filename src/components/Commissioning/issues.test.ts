import { describe, expect, it } from 'vitest';
import { cable, device } from '../../project/testFixtures';
import { filterIssues, findOption, ISSUE_STATUSES, isBlockingIssue, isIssueOpen, issueLabel, sortIssues } from '.';
import { connectionsTouchingDevices, resolveObjectRef, zoneObjectKeys } from './objectRefs';
import { issue } from './testFixtures';

const ISSUES = [
  issue('i1', 1, { title: 'Cavo danneggiato', status: 'open', priority: 'low', links: [{ type: 'device', id: 'd1' }] }),
  issue('i2', 2, { title: 'Rack senza alimentazione', status: 'resolved', priority: 'critical', links: [{ type: 'rack', id: 'r1' }] }),
  issue('i3', 3, { title: 'Etichette', status: 'blocked', priority: 'critical', assignee: 'Squadra Nord', links: [{ type: 'connection', id: 'c1' }] }),
  issue('i4', 4, { title: 'Switch', status: 'in_progress', priority: 'urgent', description: 'Firmware vecchio', links: 'd1' }),
  issue('i5', '5', { title: 'Senza numero', status: 'closed', priority: 'high' }),
];

describe('issue lists', () => {
  const ids = (list: ReadonlyArray<{ id: string }>) => list.map((i) => i.id);
  it.each([
    ['the default keeps the unresolved ones', {}, ['i1', 'i3', 'i4']],
    ['every status', { status: 'all' }, ['i1', 'i2', 'i3', 'i4', 'i5']],
    ['one status', { status: 'resolved' }, ['i2']],
    ['one priority', { status: 'all', priority: 'critical' }, ['i2', 'i3']],
    ['one object', { status: 'all', objectKey: 'device:d1' }, ['i1']],
    ['the objects of a zone', { zoneObjectKeys: new Set(['rack:r1', 'connection:c1']) }, ['i3']],
    ['a query on label, title, description and assignee', { status: 'all', query: '  NORD ' }, ['i3']],
    ['a query on the number', { status: 'all', query: '#4' }, ['i4']],
    ['a query on the description', { query: 'firmware' }, ['i4']],
    ['the label of an issue without a number', { status: 'all', query: '#?' }, ['i5']],
  ])('%s', (_, options, expected) => {
    expect(ids(filterIssues(ISSUES, options))).toEqual(expected);
  });

  it('sorts unresolved first, then critical to low with unknown priorities last, then the highest number first', () => {
    expect(ids(sortIssues(ISSUES))).toEqual(['i3', 'i1', 'i4', 'i2', 'i5']);
    expect(ids(sortIssues([issue('a', 1, { priority: 'high' }), issue('b', 2, { priority: 'high' })]))).toEqual(['b', 'a']);
  });

  it('tells unresolved and blocking issues apart, and labels them', () => {
    expect(ISSUES.map(isIssueOpen)).toEqual([true, false, true, true, false]);
    expect(ISSUES.map(isBlockingIssue)).toEqual([false, false, true, false, false]);
    expect([isIssueOpen(null), isIssueOpen(undefined)]).toEqual([false, false]);
    expect(ISSUES.map(issueLabel)).toEqual(['#1', '#2', '#3', '#4', '#?']);
  });

  it('finds status options, and shows a value outside the list as itself or a dash', () => {
    expect(findOption(ISSUE_STATUSES, 'blocked')).toMatchObject({ label: 'Bloccata', tone: 'warn' });
    expect(findOption(ISSUE_STATUSES, 'archiviata')).toEqual({ value: 'archiviata', label: 'archiviata', tone: 'none' });
    expect(findOption(ISSUE_STATUSES, undefined)).toEqual({ value: '', label: '—', tone: 'none' });
  });
});

describe('references to project objects', () => {
  const lists = {
    devices: [device('d1', 'test-box-1u', { label: 'Proiettore', uniqueCode: 'PJ-01' }), device('d2', 'test-box-1u', { label: 'Schermo' })],
    connections: [cable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'V-001' }), cable('c2', ['d2', 'p2'], ['d1', 'p2'], { code: '' })],
    racks: [{ id: 'r1', name: 'Rack A' }],
    zoneRows: [{ key: 'z1', label: 'Sala' }],
    issues: ISSUES,
  };
  it.each([
    [{ type: 'device', id: 'd1' }, { exists: true, title: 'Proiettore', subtitle: 'PJ-01' }],
    [{ type: 'device', id: 'd2' }, { exists: true, title: 'Schermo' }],
    [{ type: 'device', id: 'gone' }, { exists: false, title: '(dispositivo eliminato)' }],
    [{ type: 'connection', id: 'c1' }, { exists: true, title: 'V-001' }],
    [{ type: 'connection', id: 'c2' }, { exists: true, title: '(cavo senza codice)' }],
    [{ type: 'connection', id: 'gone' }, { exists: false, title: '(cavo eliminato)' }],
    [{ type: 'rack', id: 'r1' }, { exists: true, title: 'Rack A' }],
    [{ type: 'rack', id: 'gone' }, { exists: false, title: '(rack eliminato)' }],
    [{ type: 'zone', id: 'z1' }, { exists: true, title: 'Sala' }],
    [{ type: 'zone', id: 'Magazzino' }, { exists: false, title: '(zona non più presente)' }],
    [{ type: 'issue', id: 'i3' }, { exists: true, title: '#3 Etichette' }],
    [{ type: 'issue', id: 'gone' }, { exists: false, title: '(issue eliminata)' }],
    [{ type: 'cable', id: 'c1' }, { exists: false, title: '(oggetto sconosciuto)' }],
    [null, { exists: false, title: '(oggetto sconosciuto)' }],
  ])('%o resolves to %o', (ref, resolved) => {
    expect(resolveObjectRef(ref, lists)).toEqual(resolved);
  });

  it('gathers the keys of a zone: itself, its devices and racks, and every cable reaching its devices', () => {
    const branch = cable('c3', ['x1', 'p1'], ['x2', 'p1'], { toEndpoints: [{ id: 'b', deviceId: 'd1', portId: 'p4' }] });
    const connections = [...lists.connections, branch, cable('c4', ['x1', 'p2'], ['x2', 'p2'])];
    expect(connectionsTouchingDevices(connections, ['d1']).map((c) => c.id)).toEqual(['c1', 'c2', 'c3']);
    expect([...zoneObjectKeys('z1', { zoneDevices: [{ id: 'd1' }], zoneRacks: [{ id: 'r1' }], connections })]).toEqual([
      'zone:z1',
      'device:d1',
      'rack:r1',
      'connection:c1',
      'connection:c2',
      'connection:c3',
    ]);
  });
});
