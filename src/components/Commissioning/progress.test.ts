import { describe, expect, it } from 'vitest';
import { cable, device } from '../../project/testFixtures';
import { findCommissioningHealth } from './health';
import { commissioningProgress, commissioningTodoList } from './progress';
import { issue, testRecord } from './testFixtures';
import { progressOf } from './cards/useCommissioningProgress';

const critical = (id: string, number: number, links: Array<{ type: string; id: string }>, fields = {}) => issue(id, number, { priority: 'critical', links, ...fields });

describe('the progress of site work', () => {
  const devices = [
    device('d-ok', 'test-box-1u', { label: 'Mixer', commissioningStatus: 'passed' }),
    device('d-fail', 'test-box-1u', { label: 'Proiettore', commissioning: { verify: 'fail' }, commissioningStatus: 'issue' }),
    device('d-blocked', 'test-box-1u', { label: 'Amplificatore' }),
    device('d-new', 'test-box-1u', { label: 'Schermo' }),
    device('d-work', 'test-box-1u', { label: 'Switch', commissioning: { install: 'done' } }),
  ];
  const connections = [
    cable('c10', ['d-ok', 'p1'], ['d-new', 'p1'], { code: 'Cavo 10', installStatus: 'posato' }),
    cable('c2', ['d-ok', 'p2'], ['d-new', 'p2'], { code: 'Cavo 2', installStatus: 'posato' }),
    cable('c-fail', ['d-ok', 'p3'], ['d-new', 'p3'], { code: 'Cavo 1', testRecords: [testRecord('t', 'fail')], testStatus: 'fail' }),
    cable('c-new', ['d-ok', 'p4'], ['d-new', 'p4'], { code: '' }),
  ];
  const issues = [
    critical('i1', 1, [{ type: 'device', id: 'd-blocked' }, { type: 'connection', id: 'c-fail' }]),
    issue('i2', 2, { status: 'blocked', links: [{ type: 'device', id: 'd-blocked' }, { type: 'zone', id: 'Sala' }] }),
    critical('i3', 3, [{ type: 'device', id: 'd-ok' }], { status: 'resolved' }),
  ];
  const progress = commissioningProgress({ devices, connections, issues });

  it('counts devices, cables and issues, and indexes open issues by the objects they link directly', () => {
    expect(progress.deviceCounts).toEqual({ total: 5, not_started: 2, in_progress: 1, failed: 1, complete: 1, installed: 2 });
    expect(progress.cableCounts).toEqual({ total: 4, not_started: 1, in_progress: 2, failed: 1, complete: 0, installed: 2, tested: 0 });
    expect(progress.issueCounts).toEqual({ total: 3, unresolved: 2, blocking: 1, blocked: 1 });
    expect(progress.issueIndex.get('device:d-blocked')?.map((i) => i.id)).toEqual(['i1', 'i2']);
    expect(progress.issueIndex.has('device:d-ok')).toBe(false);
    expect(progress.deviceStates.get('d-blocked')).toMatchObject({ state: 'not_started', blocking: true });
    expect(progress.deviceStates.get('d-new')).toMatchObject({ openIssues: [], blocking: false });
    expect(progress.cableStates.get('c-fail')).toMatchObject({ state: 'failed', blocking: true });
  });

  it('ranks failed work first, then blocked work, then work under way, then the rest, devices before cables, titles in natural order', () => {
    const { items, total } = commissioningTodoList(progress, { devices, connections });
    expect(items.map((i) => [i.title, i.rank])).toEqual([
      ['Proiettore', 0],
      ['Amplificatore', 1],
      ['Cavo 1', 1],
      ['Switch', 2],
      ['Cavo 2', 2],
      ['Cavo 10', 2],
      ['Schermo', 3],
      ['(senza codice)', 3],
    ]);
    expect(total).toBe(8);
    expect(commissioningTodoList(progress, { devices, connections }, 2)).toMatchObject({ items: [{ id: 'd-fail' }, { id: 'd-blocked' }], total: 8 });
  });

  it('keeps list order for equal titles', () => {
    const twins = [device('b', 'test-box-1u', { label: 'Cassa' }), device('a', 'test-box-1u', { label: 'Cassa' })];
    const list = commissioningTodoList(commissioningProgress({ devices: twins, connections: [], issues: [] }), { devices: twins, connections: [] });
    expect(list.items.map((i) => i.id)).toEqual(['b', 'a']);
  });
});

describe('the consistency audit', () => {
  const lists = {
    devices: [
      device('d1', 'test-box-1u', { label: 'Proiettore', commissioningStatus: 'passed', commissioning: { install: 'done', power: '', verify: 'fail' } }),
      device('d2', 'test-box-1u', { label: 'Mixer', commissioningStatus: 'passed' }),
      device('d3', 'test-box-1u', { label: 'Schermo', commissioningStatus: 'passed', commissioning: { install: 'done', power: 'na', config: 'done', verify: 'pass' } }),
    ],
    connections: [
      cable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'V-01', verifyStatus: 'verificato', installStatus: 'posato', testRecords: [testRecord('t', 'fail')], testStatus: 'pass' }),
      cable('c2', ['d1', 'p2'], ['d2', 'p2'], { code: '', verifyStatus: 'verificato', testStatus: 'da_testare' }),
      cable('c3', ['d1', 'p3'], ['d2', 'p3'], { code: 'V-03', testRecords: [testRecord('t', 'pass')] }),
    ],
    issues: [
      critical('i4', 4, [{ type: 'device', id: 'd1' }, { type: 'rack', id: 'gone' }]),
      critical('i7', 7, [{ type: 'device', id: 'd1' }, { type: 'connection', id: 'c2' }]),
      critical('i9', 9, [{ type: 'device', id: 'd2' }], { status: 'closed' }),
      issue('i5', 5, { links: [{ type: 'device', id: 'gone' }, { type: 'zone', id: 'Sala' }, { type: 'zone', id: 'z1' }] }),
    ],
    attachments: [{ id: 'a1', parent: { type: 'issue', id: 'i4' } }, { id: 'a2', parent: { type: 'device', id: 'gone' } }],
    racks: [],
    zoneRows: [{ key: 'z1', label: 'Sala' }],
  };

  it('reports device findings, then cable findings, then the counts, in order and with the last blocking issue', () => {
    const health = findCommissioningHealth(lists);
    const codes = (list: typeof health.errors) => list.map((f) => [f.code, f.ref?.id, f.message]);
    expect(codes(health.errors)).toEqual([
      ['device-passed-verify-fail', 'd1', 'Proiettore: commissionato ma verifica funzionale FAIL'],
      ['device-passed-blocking-issue', 'd1', 'Proiettore: commissionato con issue bloccante #7 aperta'],
      ['cable-verified-test-fail', 'c1', 'Cavo V-01: verificato ma ultimo test FAIL'],
      ['cable-verified-blocking-issue', 'c2', 'Cavo (senza codice): verificato con issue bloccante #7 aperta'],
    ]);
    expect(codes(health.warnings)).toEqual([
      ['device-passed-incomplete', 'd1', 'Proiettore: commissionato con fasi non completate (Alimentazione, Configurazione)'],
      ['cable-test-status-mismatch', 'c1', "Cavo V-01: stato test impostato a mano diverso dall'ultimo test registrato"],
      ['cable-verified-untested', 'c2', 'Cavo (senza codice): verificato senza test PASS'],
      ['cable-verified-not-installed', 'c2', 'Cavo (senza codice): verificato ma non interamente posato'],
      ['cable-test-status-mismatch', 'c3', "Cavo V-03: stato test impostato a mano diverso dall'ultimo test registrato"],
    ]);
    expect(health.info).toEqual([
      { code: 'issue-link-missing', message: '3 collegamenti di issue verso oggetti eliminati' },
      { code: 'attachment-parent-missing', message: '1 allegato di oggetti eliminati' },
    ]);
  });

  it('counts in the singular for one missing link, and says nothing of a clean project', () => {
    const one = findCommissioningHealth({ ...lists, devices: [], connections: [], issues: [issue('i', 1, { links: [{ type: 'device', id: 'gone' }] })], attachments: [] });
    expect(one).toEqual({ errors: [], warnings: [], info: [{ code: 'issue-link-missing', message: '1 collegamento di issue verso oggetti eliminati' }] });
    const two = findCommissioningHealth({ ...lists, devices: [], connections: [], issues: [], attachments: [{ id: 'a', parent: { type: 'rack', id: 'x' } }, { id: 'b', parent: null }] });
    expect(two.info).toEqual([{ code: 'attachment-parent-missing', message: '2 allegati di oggetti eliminati' }]);
    expect(findCommissioningHealth({ ...lists, devices: [lists.devices[1]], connections: [], issues: [], attachments: [] })).toEqual({ errors: [], warnings: [], info: [] });
  });
});

describe('the shared progress', () => {
  it('is worked out again only when one of the three lists changes', () => {
    const lists = { devices: [device('d1', 'test-box-1u', { label: 'Alfa' })], connections: [], issues: [] };
    const first = progressOf(lists);
    expect(progressOf({ ...lists })).toBe(first);
    const changed = progressOf({ ...lists, devices: [device('d1', 'test-box-1u', { label: 'Alfa', commissioningStatus: 'passed' })] });
    expect(changed).not.toBe(first);
    expect([first.deviceCounts, changed.deviceCounts].map((c) => c.complete)).toEqual([0, 1]);
  });
});
