import { describe, expect, it } from 'vitest';
import type { ProjectState } from '../../project/records';
import { AGENT_BATCH_BASE_FIELDS, captureAgentBatchBase, hasAppliedMarker, reduceApplyAgentBatch } from './agentBatchReducer';
import { testCatalogue, testProject } from './testing/batchFixtures';

const rename = { op: 'renameDevice', device: { id: 'd1' }, label: 'Primo', expect: { label: 'D1' } };
const connect = { op: 'addConnection', ref: 'c', from: { device: { id: 'd1' }, port: 'p2' }, to: { device: { id: 'd3' }, port: 'p2' } };

function action(state: ProjectState, fields: Record<string, unknown> = {}) {
  return {
    type: 'APPLY_AGENT_BATCH',
    batch: { ops: [rename, connect], refs: { c: 'connection' } },
    ids: { c: 'cbl-agent-1' },
    catalogue: testCatalogue(),
    base: captureAgentBatchBase(state),
    proposalId: 'prop-1',
    agentClient: 'Assistente',
    ...fields,
  };
}

describe('reduceApplyAgentBatch', () => {
  it('applies the batch on its base: new devices and cables, every other field the same object', () => {
    const state = testProject();
    const next = reduceApplyAgentBatch(state, action(state));
    expect(next.devices.map((d) => d.label)).toEqual(['Primo', 'D2', 'D3']);
    expect(next.connections.map((c) => c.id)).toEqual(['c1', 'cbl-agent-1']);
    for (const key of Object.keys(state) as Array<keyof ProjectState>) {
      if (key !== 'devices' && key !== 'connections') expect(next[key], String(key)).toBe(state[key]);
    }
  });

  const changed = (field: (typeof AGENT_BATCH_BASE_FIELDS)[number], copy: (value: never) => unknown) => (state: ProjectState) => {
    const base = captureAgentBatchBase(state);
    return { base: { ...base, [field]: copy(base[field] as never) } };
  };
  it.each<[string, (state: ProjectState) => Record<string, unknown>]>([
    ['no base', () => ({ base: undefined })],
    ['a base whose devices are an equal copy', changed('devices', (list: unknown[]) => [...list])],
    ['a base whose accessories are an equal copy', changed('rackAccessories', (list: unknown[]) => [...list])],
    ['a base whose code format is an equal copy', changed('codeFormat', (list: unknown[]) => list.map((part) => ({ ...(part as object) })))],
    ['a base with another block size', changed('tricicloBlockSize', (size: number) => size + 1)],
    ['a batch without an operation list', () => ({ batch: { ops: 'all' } })],
    ['a batch that no longer fits the project', () => ({ batch: { ops: [{ ...rename, expect: { label: 'Altro' } }] } })],
    ['a creation operation', () => ({ batch: { ops: [{ op: 'createZone', ref: 'z', name: 'Sala' }] }, ids: { z: 'zone-1' } })],
  ])('leaves the very same state for %s', (_name, fields) => {
    const state = testProject();
    expect(reduceApplyAgentBatch(state, action(state, fields(state)))).toBe(state);
  });
});

describe('hasAppliedMarker', () => {
  const event = (type: string, meta: unknown) => ({ id: `evt-${type}`, type, meta });
  it.each<[string, unknown[] | undefined, boolean]>([
    ['the applied event of the proposal', [event('device_added', {}), event('agent_proposal_applied', { proposalId: 'prop-1', client: 'A' })], true],
    ["another proposal's applied event", [event('agent_proposal_applied', { proposalId: 'prop-2' })], false],
    ['another event type with the proposal id', [event('agent_proposal_rejected', { proposalId: 'prop-1' })], false],
    ['an applied event without meta', [event('agent_proposal_applied', null)], false],
    ['no audit log', undefined, false],
  ])('%s: %s', (_name, auditEvents, expected) => {
    expect(hasAppliedMarker({ auditEvents } as ProjectState, 'prop-1')).toBe(expected);
  });
});
