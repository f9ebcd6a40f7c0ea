import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { BASE_CHANGE_DOMAINS, PROJECT_ACTION_TYPES } from '../actionTypes';
import { COMMISSIONING_ACTIONS, installProjectNeighbours } from '../neighbours';
import { networkActionTypes } from '../network/networkReducer';
import { cable, device, installSyntheticTypes, project } from '../testFixtures';
import { REDUCER_HANDLED_TYPES, projectReducer, reduceProjectStep } from './index';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('the action set', () => {
  it('has 129 types: 107 handled by the reducer, 12 commissioning and 10 network by their reducers', () => {
    expect(PROJECT_ACTION_TYPES).toHaveLength(129);
    expect(PROJECT_ACTION_TYPES.filter((t) => REDUCER_HANDLED_TYPES.has(t))).toHaveLength(107);
    expect(PROJECT_ACTION_TYPES.filter((t) => COMMISSIONING_ACTIONS.has(t))).toHaveLength(12);
    expect(PROJECT_ACTION_TYPES.filter((t) => networkActionTypes.has(t))).toHaveLength(10);
    expect(Object.keys(BASE_CHANGE_DOMAINS)).toEqual(PROJECT_ACTION_TYPES);
  });

  it('forwards governance, commissioning and agent types to the installed reducers', () => {
    const seen: string[] = [];
    const restore = installProjectNeighbours({
      governanceReducer: (s, a, load) => (seen.push(`gov:${a.type}`), load({ devices: [] })),
      commissioningReducer: (s, a) => (seen.push(`com:${a.type}`), { ...s }),
      reduceApplyAgentBatch: (s, a) => (seen.push(`agent:${a.type}`), s),
    });
    try {
      const s = project();
      expect(projectReducer(s, { type: 'SET_LIFECYCLE', to: 'engineering' })).not.toBe(s);
      expect(projectReducer(s, { type: 'ADD_ISSUE' })).not.toBe(s);
      expect(projectReducer(s, { type: 'APPLY_AGENT_BATCH' })).toBe(s);
      expect(seen).toEqual(['gov:SET_LIFECYCLE', 'com:ADD_ISSUE', 'agent:APPLY_AGENT_BATCH']);
    } finally {
      restore();
    }
  });

  it('leaves the state as it is for an unknown type or a non-action', () => {
    const s = project();
    expect(projectReducer(s, { type: 'NOT_AN_ACTION' })).toBe(s);
    expect(projectReducer(s, null as never)).toBe(s);
  });
});

describe('identity: an action that changes nothing returns the very same state', () => {
  const s = project({ devices: [device('d1', 'test-box-1u', { x: 5, y: 6 })], connections: [cable('c1', ['d1', 'p1'], ['d1', 'p2'])] });
  it.each([
    { type: 'MOVE_DEVICE', id: 'nope', x: 1, y: 2 },
    { type: 'MOVE_DEVICE', id: 'd1', x: 5, y: 6 },
    { type: 'RENAME_DEVICE', id: 'd1', label: 'd1' },
    { type: 'SET_DEVICE_STYLE', id: 'd1', patch: { label: 'd1' } },
    { type: 'REMOVE_DEVICE', id: 'nope' },
    { type: 'REMOVE_CONNECTION', id: 'nope' },
    { type: 'SET_CONNECTION_FIELDS', id: 'c1', patch: { code: 'C1' } },
    { type: 'SET_TITLE_BLOCK', patch: { projectName: '' } },
    { type: 'CLEAR_ZONE_FILTER' },
    { type: 'SET_EDIT_MODE', value: false },
    { type: 'UNASSIGN_RACK', rackId: 'nowhere' },
    { type: 'UPDATE_CAPTURE_WINDOW', id: 'nope', patch: { name: 'x' } },
    { type: 'REMAP_PHYSICAL_CABLE_TYPE', oldId: 'a', newId: 'b' },
    { type: 'ADD_CONNECTION', fromDeviceId: 'd1', fromPortId: 'p3', toDeviceId: 'd1', toPortId: 'p3', signalType: 'lan' },
    { type: 'LOAD_PROJECT', data: 'not a document' },
  ])('$type', (action) => {
    expect(reduceProjectStep(s, action)).toBe(s);
  });
});

describe('the step after each action', () => {
  it('drops network records of removed devices and forgets remembered cables whose port is now taken', () => {
    const s = project({
      devices: [device('d1'), device('d2')],
      networkInterfaces: [{ id: 'nif-1', deviceId: 'd2' } as never],
      detachedCables: [{ deviceId: 'd1', portId: 'p4', connection: cable('old', ['d1', 'p4'], ['d2', 'p4']) }],
    });
    const removed = reduceProjectStep(s, { type: 'REMOVE_DEVICE', id: 'd2' });
    expect(removed.networkInterfaces).toEqual([]);
    const connected = reduceProjectStep(s, { type: 'ADD_CONNECTION', fromDeviceId: 'd1', fromPortId: 'p4', toDeviceId: 'd2', toPortId: 'p1', signalType: 'lan' });
    expect(connected.detachedCables).toEqual([]);
  });
});
