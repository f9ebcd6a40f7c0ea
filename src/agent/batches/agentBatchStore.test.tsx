// An approved batch through the project store: one undoable step, marked as a change of devices
// and connections, and nothing at all when the base is not the store's own state.

import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installProjectNeighbours, installProjectSyncHooks } from '../../project/neighbours';
import type { ProjectState } from '../../project/records';
import { ProjectProvider, useProject } from '../../project/store';
import { captureAgentBatchBase, reduceApplyAgentBatch } from './agentBatchReducer';
import { testCatalogue, testProject } from './testing/batchFixtures';

const categories: string[] = [];
let restore: Array<() => void> = [];
beforeEach(() => {
  categories.length = 0;
  restore = [installProjectNeighbours({ reduceApplyAgentBatch }), installProjectSyncHooks({ addChangeCategory: (domain) => void categories.push(domain) })];
});
afterEach(() => restore.forEach((undo) => undo()));

const batch = {
  ops: [
    { op: 'renameDevice', device: { id: 'd1' }, label: 'Primo', expect: { label: 'D1' } },
    { op: 'addConnection', ref: 'c', from: { device: { id: 'd1' }, port: 'p2' }, to: { device: { id: 'd3' }, port: 'p2' } },
  ],
  refs: { c: 'connection' },
};
const applyAction = (base: unknown) => ({ type: 'APPLY_AGENT_BATCH' as const, batch, ids: { c: 'cbl-agent-1' }, catalogue: testCatalogue(), base, proposalId: 'prop-1', agentClient: 'Assistente' });

function renderStore() {
  const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={testProject()}>{children}</ProjectProvider>;
  return renderHook(() => useProject(), { wrapper }).result;
}

describe('an agent batch in the project store', () => {
  it('is one undo step over devices and connections, and undo brings back the very lists it replaced', () => {
    const store = renderStore();
    const before = store.current as ProjectState;
    act(() => void store.current.dispatch(applyAction(captureAgentBatchBase(before))));
    expect(store.current.devices[0].label).toBe('Primo');
    expect(store.current.connections.map((c) => c.id)).toEqual(['c1', 'cbl-agent-1']);
    expect(categories).toEqual(['devices', 'connections']);
    expect(store.current.canUndo).toBe(true);

    act(() => store.current.undo());
    expect(store.current.devices).toBe(before.devices);
    expect(store.current.connections).toBe(before.connections);
    expect(store.current.canUndo).toBe(false);
  });

  it('changes nothing, and records no step, on a base whose devices are only an equal copy', () => {
    const store = renderStore();
    const before = store.current;
    const base = { ...captureAgentBatchBase(before as ProjectState), devices: [...before.devices] };
    act(() => void store.current.dispatch(applyAction(base)));
    expect(store.current.devices).toBe(before.devices);
    expect(store.current.connections).toBe(before.connections);
    expect(store.current.canUndo).toBe(false);
    expect(store.current.changeVersion).toBe(before.changeVersion);
  });
});
