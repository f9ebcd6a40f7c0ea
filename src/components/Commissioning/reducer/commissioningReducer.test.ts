import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { COMMISSIONING_ACTIONS, installProjectNeighbours } from '../../../project/neighbours';
import { reduceProjectStep } from '../../../project/reducer';
import type { ProjectState } from '../../../project/records';
import { device, project } from '../../../project/testFixtures';
import { AT, BY, issue, siteProject, testRecord } from '../testFixtures';
import { commissioningReducer, COMMISSIONING_ACTION_TYPES } from '.';

type Act = { type: string; [key: string]: unknown };
const run = (state: ProjectState, ...actions: Act[]) => actions.reduce((s, a) => commissioningReducer(s, { at: AT, by: BY, ...a }), state);
const deviceOf = (state: ProjectState, id: string) => state.devices.find((d) => d.id === id)!;
const cableOf = (state: ProjectState, id: string) => state.connections.find((c) => c.id === id)!;

let uninstall: () => void;
beforeAll(() => {
  uninstall = installProjectNeighbours({ commissioningReducer });
});
afterAll(() => uninstall());

it('handles every action type the project reducer hands on', () => {
  expect([...COMMISSIONING_ACTION_TYPES].sort()).toEqual([...COMMISSIONING_ACTIONS].sort());
});

describe('the device status', () => {
  // from, event, to: the whole transition table of the status, through the project reducer.
  const STEP = (patch: Record<string, string>): Act => ({ type: 'SET_DEVICE_COMMISSIONING', id: 'd1', patch });
  const cases: Array<[string, Act, string]> = [
    ['', STEP({ install: 'done' }), 'installed'],
    ['tested', STEP({ install: 'done' }), 'tested'],
    ['connected', STEP({ install: 'done' }), 'connected'],
    ['planned', STEP({ config: 'done' }), 'configured'],
    ['', STEP({ verify: 'pass' }), 'tested'],
    ['passed', STEP({ verify: 'pass' }), 'passed'],
    ['sconosciuto', STEP({ install: 'done' }), 'installed'],
    ['passed', STEP({ verify: 'fail' }), 'issue'],
    ['planned', STEP({ verify: 'fail' }), 'issue'],
    ['issue', STEP({ verify: 'pass' }), 'issue'],
    ['issue', STEP({ install: 'done', config: 'done' }), 'issue'],
    ['', STEP({ verify: 'fail', install: 'done' }), 'issue'],
    ['', STEP({ install: 'done', config: 'done' }), 'configured'],
    ['installed', STEP({ power: 'done' }), 'installed'],
    ['configured', STEP({ install: 'na', config: '' }), 'configured'],
    ['issue', { type: 'COMMISSION_DEVICE', id: 'd1' }, 'passed'],
    ['', { type: 'COMMISSION_DEVICE', id: 'd1' }, 'passed'],
    ['passed', { type: 'SET_DEVICE_STYLE', id: 'd1', patch: { commissioningStatus: 'planned' } }, 'planned'],
  ];
  it.each(cases)('from "%s", %o gives "%s"', (from, event, to) => {
    const state = project({ devices: [device('d1', 'test-box-1u', { commissioningStatus: from })] });
    const after = reduceProjectStep(state, { at: AT, by: BY, ...event });
    expect(deviceOf(after, 'd1').commissioningStatus).toBe(to);
  });

  it('stamps the steps even when they already held the values, and replaces only that device', () => {
    const state = run(siteProject(), { type: 'SET_DEVICE_COMMISSIONING', id: 'd1', patch: { install: 'done' }, at: 'T1' });
    const again = run(state, { type: 'SET_DEVICE_COMMISSIONING', id: 'd1', patch: { install: 'done' }, at: 'T2' });
    expect(deviceOf(again, 'd1').commissioning).toEqual({ install: 'done', updatedAt: 'T2', updatedBy: BY });
    expect(again.devices[1]).toBe(state.devices[1]);
    expect(again.connections).toBe(state.connections);
  });

  it('commissioning completes the open steps, keeps the ones not applicable and passes the check', () => {
    const start = run(siteProject(), { type: 'SET_DEVICE_COMMISSIONING', id: 'd1', patch: { power: 'na', verify: 'fail' } });
    const repaired = run(start, { type: 'SET_DEVICE_COMMISSIONING', id: 'd1', patch: { verify: '' } });
    const done = run(repaired, { type: 'COMMISSION_DEVICE', id: 'd1', by: null });
    expect(deviceOf(done, 'd1')).toMatchObject({
      commissioningStatus: 'passed',
      commissioning: { install: 'done', power: 'na', config: 'done', verify: 'pass', updatedAt: AT, updatedBy: null },
    });
  });

  it('field data keeps the three fields, stores other values as empty text, and stamps them', () => {
    const state = run(siteProject(), { type: 'SET_DEVICE_FIELD_DATA', id: 'd2', patch: { serialNumber: 'SN-1', firmwareVersion: 12, colour: 'red' } });
    expect(deviceOf(state, 'd2').fieldData).toEqual({ serialNumber: 'SN-1', firmwareVersion: '', updatedAt: AT, updatedBy: BY });
  });
});

describe('refused and empty actions return the very same state', () => {
  const failedOnBranch = siteProject();
  failedOnBranch.connections = [{ ...failedOnBranch.connections[0], testRecords: [testRecord('t1', 'fail', { target: 'br-1' })] }, failedOnBranch.connections[1]];
  const withRecords = siteProject({
    issues: [issue('issue-1', 1, { priority: 'critical', links: [{ type: 'connection', id: 'c2' }] })],
    attachments: [{ id: 'att-1', parent: { type: 'device', id: 'd1' }, name: 'foto.jpg', caption: 'Quadro', blobId: 'b1' }],
  });
  const cases: Array<[string, ProjectState, Act]> = [
    ['a patch of no step', siteProject(), { type: 'SET_DEVICE_COMMISSIONING', id: 'd1', patch: { colour: 'done' } }],
    ['a step value outside its list', siteProject(), { type: 'SET_DEVICE_COMMISSIONING', id: 'd1', patch: { install: 'pass', verify: 'done' } }],
    ['a device that does not exist', siteProject(), { type: 'SET_DEVICE_COMMISSIONING', id: 'ghost', patch: { install: 'done' } }],
    ['field data without a known field', siteProject(), { type: 'SET_DEVICE_FIELD_DATA', id: 'd1', patch: { colour: 'x' } }],
    ['commissioning while a branch end failed its test', failedOnBranch, { type: 'COMMISSION_DEVICE', id: 'd3' }],
    ['commissioning a missing device', siteProject(), { type: 'COMMISSION_DEVICE', id: 'ghost' }],
    ['a test without a valid result', siteProject(), { type: 'ADD_CABLE_TEST', id: 'c1', record: { id: 't1', result: 'ok' } }],
    ['a test on a run the cable lacks', siteProject(), { type: 'ADD_CABLE_TEST', id: 'c2', record: { id: 't1', result: 'pass', target: 'br-1' } }],
    ['a test of a missing cable', siteProject(), { type: 'ADD_CABLE_TEST', id: 'ghost', record: { id: 't1', result: 'pass' } }],
    ['verifying an untested cable', siteProject(), { type: 'VERIFY_CABLE', id: 'c2' }],
    ['an issue with a blank title', siteProject(), { type: 'ADD_ISSUE', issue: { id: 'issue-2', title: '   ' } }],
    ['an issue with a taken id', withRecords, { type: 'ADD_ISSUE', issue: { id: 'issue-1', title: 'Nuova' } }],
    ['an issue update of a blank title alone', withRecords, { type: 'UPDATE_ISSUE', id: 'issue-1', patch: { title: '  ' } }],
    ['an issue update to the values it holds', withRecords, { type: 'UPDATE_ISSUE', id: 'issue-1', patch: { status: 'open', priority: 'critical', links: [{ type: 'connection', id: 'c2' }] } }],
    ['a blank note', withRecords, { type: 'ADD_ISSUE_COMMENT', id: 'issue-1', comment: { id: 'cmt-1', text: ' ' } }],
    ['a note on a missing issue', withRecords, { type: 'ADD_ISSUE_COMMENT', id: 'ghost', comment: { id: 'cmt-1', text: 'x' } }],
    ['removing a missing issue', withRecords, { type: 'REMOVE_ISSUE', id: 'ghost' }],
    ['an attachment of a cable', withRecords, { type: 'ADD_ATTACHMENT', attachment: { id: 'att-2', blobId: 'b2', parent: { type: 'connection', id: 'c1' } } }],
    ['an attachment without bytes', withRecords, { type: 'ADD_ATTACHMENT', attachment: { id: 'att-2', parent: { type: 'device', id: 'd1' } } }],
    ['an attachment with a taken id', withRecords, { type: 'ADD_ATTACHMENT', attachment: { id: 'att-1', blobId: 'b2', parent: { type: 'device', id: 'd1' } } }],
    ['an attachment edit to the values it holds', withRecords, { type: 'UPDATE_ATTACHMENT', id: 'att-1', patch: { caption: 'Quadro', name: '  foto.jpg ' } }],
    ['an attachment edit to a blank name', withRecords, { type: 'UPDATE_ATTACHMENT', id: 'att-1', patch: { name: '  ' } }],
    ['removing a missing attachment', withRecords, { type: 'REMOVE_ATTACHMENT', id: 'ghost' }],
    ['a type it does not handle', withRecords, { type: 'ADD_DEVICE' }],
  ];
  it.each(cases)('%s', (_, state, action) => {
    expect(run(state, action)).toBe(state);
  });
});

describe('cable tests and verification', () => {
  it('stores a cleaned record and rewrites the test status from all the tests', () => {
    const partial = run(siteProject(), {
      type: 'ADD_CABLE_TEST',
      id: 'c1',
      record: { id: 't1', result: 'pass', target: 'primary', method: 'tdr', measurements: [{ label: ' Lunghezza ', value: ' 42 ', unit: 'm' }, { label: ' ', value: '' }, 'x'] },
    });
    expect(cableOf(partial, 'c1')).toMatchObject({
      testStatus: 'da_testare',
      testRecords: [{ id: 't1', target: 'primary', result: 'pass', method: 'other', methodLabel: '', measurements: [{ label: 'Lunghezza', value: '42', unit: 'm' }], note: '', testedAt: AT, testedBy: BY }],
    });
    const whole = run(partial, { type: 'ADD_CABLE_TEST', id: 'c1', record: { id: 't2', result: 'pass' } });
    expect(cableOf(whole, 'c1').testStatus).toBe('pass');
    const failed = run(whole, { type: 'ADD_CABLE_TEST', id: 'c1', record: { id: 't3', result: 'fail', target: 'br-1' }, at: '2024-05-03T00:00:00.000Z' });
    expect(cableOf(failed, 'c1').testStatus).toBe('fail');
    expect(failed.connections[1]).toBe(whole.connections[1]);
  });

  it('a main-run test on a cable without branches is stored; older lists that are not lists are read as empty', () => {
    const state = siteProject();
    state.connections = [state.connections[0], { ...state.connections[1], testRecords: 'nessuno' as never }];
    const after = run(state, { type: 'ADD_CABLE_TEST', id: 'c2', record: { id: 't1', result: 'pass', target: 'primary' } });
    expect(cableOf(after, 'c2')).toMatchObject({ testStatus: 'pass', testRecords: [{ id: 't1', target: 'primary' }] });
  });

  it('verifies a cable set to PASS by hand, and never one whose only record is not tested', () => {
    const byHand = siteProject();
    byHand.connections = [byHand.connections[0], { ...byHand.connections[1], testStatus: 'pass' }];
    expect(cableOf(run(byHand, { type: 'VERIFY_CABLE', id: 'c2' }), 'c2')).toMatchObject({ verifyStatus: 'verificato', verifiedAt: AT, verifiedBy: BY });
    const notTested = run(siteProject(), { type: 'ADD_CABLE_TEST', id: 'c2', record: { id: 't1', result: 'not_tested' } });
    expect(run(notTested, { type: 'VERIFY_CABLE', id: 'c2' })).toBe(notTested);
  });
});

describe('issues', () => {
  it('numbers after the highest number, a text number counting as none', () => {
    const state = siteProject({ issues: [issue('a', 1), issue('b', 3), issue('c', '7')] });
    const added = run(state, { type: 'ADD_ISSUE', issue: { id: 'issue-n', title: ' Cavo tagliato ' } });
    expect(added.issues.at(-1)).toMatchObject({ number: 4, title: 'Cavo tagliato', status: 'open', priority: 'normal', resolvedAt: null });
    const removed = run(added, { type: 'REMOVE_ISSUE', id: 'issue-n' });
    expect(run(removed, { type: 'ADD_ISSUE', issue: { id: 'issue-m', title: 'Ancora' } }).issues.at(-1)!.number).toBe(4);
  });

  it('keeps each linkable object once and drops what is not a link', () => {
    const links = [{ type: 'device', id: 'd1' }, { type: 'device', id: 'd1' }, { type: 'cable', id: 'c1' }, { type: 'zone', id: '' }, null, { type: 'rack', id: 'r1' }];
    const state = run(siteProject(), { type: 'ADD_ISSUE', issue: { id: 'i', title: 'T', links } });
    expect(state.issues[0].links).toEqual([{ type: 'device', id: 'd1' }, { type: 'rack', id: 'r1' }]);
  });

  it('records what changed, and sets resolvedAt when leaving the unresolved statuses and clears it on return', () => {
    let state = run(siteProject(), { type: 'ADD_ISSUE', issue: { id: 'i', title: 'T', status: 'closed' } });
    expect(state.issues[0]).toMatchObject({ resolvedAt: AT, history: [{ at: AT, by: BY, kind: 'created' }] });
    state = run(state, { type: 'UPDATE_ISSUE', id: 'i', patch: { status: 'open', title: 'T2', description: 'd', assignee: ' Squadra B ' }, at: 'T1' });
    state = run(state, { type: 'UPDATE_ISSUE', id: 'i', patch: { status: 'blocked' }, at: 'T2' });
    state = run(state, { type: 'UPDATE_ISSUE', id: 'i', patch: { status: 'resolved', priority: 'bogus' }, at: 'T3' });
    expect(state.issues[0]).toMatchObject({ title: 'T2', description: 'd', assignee: 'Squadra B', status: 'resolved', priority: 'normal', resolvedAt: 'T3', updatedAt: 'T3' });
    expect(state.issues[0].history).toEqual([
      { at: AT, by: BY, kind: 'created' },
      { at: 'T1', by: BY, kind: 'status', from: 'closed', to: 'open' },
      { at: 'T1', by: BY, kind: 'assignee', from: '', to: 'Squadra B' },
      { at: 'T1', by: BY, kind: 'title', from: 'T', to: 'T2' },
      { at: 'T2', by: BY, kind: 'status', from: 'open', to: 'blocked' },
      { at: 'T3', by: BY, kind: 'status', from: 'blocked', to: 'resolved' },
    ]);
    const blocked = run(siteProject({ issues: state.issues }), { type: 'UPDATE_ISSUE', id: 'i', patch: { status: 'open' }, at: 'T4' });
    expect(blocked.issues[0].resolvedAt).toBeNull();
  });

  it('appends trimmed notes to an issue read from a file without any', () => {
    const state = run(siteProject({ issues: [{ id: 'i', number: 1, title: 'T' }] }), { type: 'ADD_ISSUE_COMMENT', id: 'i', comment: { id: 'cmt-1', text: '  Sostituito  ' } });
    expect(state.issues[0]).toMatchObject({ comments: [{ id: 'cmt-1', text: 'Sostituito', at: AT, by: BY }], updatedAt: AT });
  });

  it('removing an issue removes its attachments and keeps those of other objects', () => {
    const state = siteProject({
      issues: [issue('i1', 1), issue('i2', 2)],
      attachments: [
        { id: 'a1', parent: { type: 'issue', id: 'i1' }, blobId: 'b1' },
        { id: 'a2', parent: { type: 'issue', id: 'i2' }, blobId: 'b2' },
        { id: 'a3', parent: { type: 'device', id: 'i1' }, blobId: 'b3' },
      ],
    });
    const after = run(state, { type: 'REMOVE_ISSUE', id: 'i1' });
    expect(after.issues.map((i) => i.id)).toEqual(['i2']);
    expect(after.attachments.map((a) => a.id)).toEqual(['a2', 'a3']);
  });
});

describe('attachments', () => {
  it('stores the record with defaults for a blank name, no media type and no size, and edits only caption and name', () => {
    const added = run(siteProject(), { type: 'ADD_ATTACHMENT', attachment: { id: 'a1', blobId: 'b1', parent: { type: 'zone', id: 'Sala', extra: 1 }, name: '  ', size: '12' } });
    expect(added.attachments).toEqual([
      { id: 'a1', parent: { type: 'zone', id: 'Sala' }, name: 'allegato', mimeType: 'application/octet-stream', size: null, caption: '', blobId: 'b1', createdAt: AT, createdBy: BY },
    ]);
    const edited = run(added, { type: 'UPDATE_ATTACHMENT', id: 'a1', patch: { name: ' pianta.pdf ', caption: 'Piano terra', blobId: 'other' } });
    expect(edited.attachments[0]).toMatchObject({ name: 'pianta.pdf', caption: 'Piano terra', blobId: 'b1', createdAt: AT });
    expect(run(edited, { type: 'REMOVE_ATTACHMENT', id: 'a1' }).attachments).toEqual([]);
  });
});
