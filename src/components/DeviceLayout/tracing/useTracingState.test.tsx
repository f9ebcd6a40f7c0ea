import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getDeviceLayoutFloors, getDeviceLayoutJunctions, getDeviceLayoutZones, setDeviceLayoutFloors, setDeviceLayoutJunctions, setDeviceLayoutZones } from '../../../project/catalogue/stores';
import { ProjectProvider, useProject } from '../../../project/store';
import type { Drawing } from '../drawing/model';
import type { PlanTool, PlanToolContext } from '../tools/planTool';
import { clearTracingSelection, getTracingSelection, setTracingSelection } from './tracingSelection';
import { useTracingState } from './useTracingState';
import { JunctionPanel } from './JunctionPanel';

const drawing = { id: 'plan-1', name: 'Piano', width: 400, height: 200, units: 'mm', scale: null } as unknown as Drawing;
const placed = (id: string, x: number | null, y: number | null, layoutFloorId: string | null = null, layoutDrawingId: string | null = 'plan-1') => ({
  id,
  typeId: 'box',
  label: id,
  zone: '',
  x: 0,
  y: 0,
  layoutDrawingId,
  layoutX: x,
  layoutY: y,
  layoutFloorId,
});
const square = (x0: number, y0: number, x1: number, y1: number) => [
  { x: x0, y: y0 },
  { x: x1, y: y0 },
  { x: x1, y: y1 },
  { x: x0, y: y1 },
];

function mount(devices: unknown[] = []) {
  let tool: PlanTool = 'pan';
  const context = (): PlanToolContext => ({ drawing, tool, setTool: (t) => (tool = t), toolChoice: 0, cadSelection: [], selectCad: () => undefined, entities: [], grid: null, deleted: new Set(), mmPerUnit: null });
  const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={{ devices }}>{children}</ProjectProvider>;
  const hook = renderHook(() => ({ state: useTracingState(context()), project: useProject() }), { wrapper });
  return { hook, tool: () => tool };
}

function traceFloor(points: Array<{ x: number; y: number }>, name: string, hook: { result: { current: { state: ReturnType<typeof useTracingState> } } }) {
  act(() => hook.result.current.state.startDraft('floor'));
  for (const p of points) act(() => hook.result.current.state.addDraftPoint(p));
  act(() => hook.result.current.state.editDraft({ name }));
  let id: string | null = null;
  act(() => {
    id = hook.result.current.state.saveDraft();
  });
  return id as string | null;
}

beforeEach(() => {
  setDeviceLayoutZones([]);
  setDeviceLayoutFloors([]);
  setDeviceLayoutJunctions([]);
  clearTracingSelection();
});
afterEach(cleanup);

describe('tracing floors', () => {
  it('claims the devices already standing inside a new floor, and leaves the others as they are', () => {
    const { hook, tool } = mount([placed('inside', 50, 50), placed('outside', 300, 50, 'kept'), placed('elsewhere', 50, 50, null, 'plan-2'), placed('unplaced', null, null, null, null)]);
    const id = traceFloor(square(0, 0, 100, 100), 'Terra', hook);
    expect(tool()).toBe('floor-trace');
    expect(id).not.toBeNull();
    expect(getDeviceLayoutFloors().map((f) => [f.name, f.color])).toEqual([['Terra', '#facc15']]);
    const floorOf = Object.fromEntries(hook.result.current.project.devices.map((d) => [d.id, d.layoutFloorId]));
    expect(floorOf).toEqual({ inside: id, outside: 'kept', elsewhere: null, unplaced: null });
    expect(getTracingSelection().floorId).toBe(id);
  });

  it('saves nothing without a name, or with points that enclose nothing', () => {
    const { hook } = mount();
    act(() => hook.result.current.state.startDraft('floor'));
    for (const p of [{ x: 0, y: 0 }, { x: 5, y: 5 }, { x: 5, y: 5 }, { x: 10, y: 10 }]) act(() => hook.result.current.state.addDraftPoint(p));
    expect(hook.result.current.state.draft!.points).toHaveLength(3);
    act(() => hook.result.current.state.editDraft({ name: 'Retta' }));
    expect(hook.result.current.state.canSave).toBe(false);
    act(() => hook.result.current.state.addDraftPoint({ x: 0, y: 10 }));
    act(() => hook.result.current.state.editDraft({ name: '  ' }));
    expect(hook.result.current.state.canSave).toBe(false);
    act(() => {
      hook.result.current.state.saveDraft();
    });
    expect(getDeviceLayoutFloors()).toEqual([]);
  });

  it('puts a new zone on the floor of its first point, linked to the chosen project zone', () => {
    const { hook } = mount();
    const floorId = traceFloor(square(0, 0, 100, 100), 'Terra', hook);
    act(() => hook.result.current.state.startDraft('zone'));
    for (const p of square(10, 10, 40, 40)) act(() => hook.result.current.state.addDraftPoint(p));
    act(() => hook.result.current.state.editDraft({ name: ' Regia ', link: 'Sala Regia' }));
    act(() => {
      hook.result.current.state.saveDraft();
    });
    expect(getDeviceLayoutZones().map((z) => [z.name, z.zone, z.floorId, z.color])).toEqual([['Regia', 'Sala Regia', floorId, '#38bdf8']]);
  });

  it('reshapes a traced outline: insert after the nearest edge, remove down to three', () => {
    const { hook } = mount();
    const id = traceFloor(square(0, 0, 100, 100), 'Terra', hook)!;
    act(() => hook.result.current.state.reshape.insert('floor', id, { x: 100, y: 50 }));
    expect(getDeviceLayoutFloors()[0].points[2]).toEqual({ x: 100, y: 50 });
    act(() => hook.result.current.state.reshape.removeVertex('floor', id, 0));
    act(() => hook.result.current.state.reshape.removeVertex('floor', id, 0));
    act(() => hook.result.current.state.reshape.removeVertex('floor', id, 0));
    expect(getDeviceLayoutFloors()[0].points).toHaveLength(3);
  });
});

describe('junction points', () => {
  it('are placed only inside a floor, one per floor, and go with their last point', () => {
    const { hook, tool } = mount();
    const terra = traceFloor(square(0, 0, 100, 100), 'Terra', hook)!;
    const primo = traceFloor(square(200, 0, 300, 100), 'Primo', hook)!;
    act(() => hook.result.current.state.arm({ kind: 'new', name: 'Cavedio 1' }));
    expect(tool()).toBe('junction');
    act(() => hook.result.current.state.placeJunction({ x: 150, y: 50 }));
    expect(getDeviceLayoutJunctions()).toEqual([]);
    act(() => hook.result.current.state.placeJunction({ x: 50, y: 50 }));
    const [junction] = getDeviceLayoutJunctions();
    expect(junction.points).toEqual([{ floorId: terra, x: 50, y: 50 }]);
    expect(hook.result.current.state.pending).toBeNull();
    act(() => hook.result.current.state.arm({ kind: 'existing', id: junction.id }));
    act(() => hook.result.current.state.placeJunction({ x: 250, y: 50 }));
    act(() => hook.result.current.state.arm({ kind: 'existing', id: junction.id }));
    act(() => hook.result.current.state.placeJunction({ x: 260, y: 60 }));
    expect(getDeviceLayoutJunctions()[0].points).toEqual([{ floorId: terra, x: 50, y: 50 }, { floorId: primo, x: 260, y: 60 }]);

    // The panel's "✕" of each point removes it; the last one removes the junction.
    hook.unmount();
    setTracingSelection({ junctionId: junction.id });
    function Panel() {
      return <JunctionPanel state={useTracingState({ drawing, tool: 'junction', setTool: () => undefined, toolChoice: 0, cadSelection: [], selectCad: () => undefined, entities: [], grid: null, deleted: new Set(), mmPerUnit: null })} />;
    }
    render(
      <ProjectProvider initialProject={{ devices: [] }}>
        <Panel />
      </ProjectProvider>,
    );
    expect(screen.getByText('Cavedio 1 · 2 piani')).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'Rimuovi il punto di giunzione da questo piano' })[0]);
    expect(getDeviceLayoutJunctions()[0].points).toEqual([{ floorId: primo, x: 260, y: 60 }]);
    expect(screen.getByText('Cavedio 1 · 1 piano')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi il punto di giunzione da questo piano' }));
    expect(getDeviceLayoutJunctions()).toEqual([]);
    expect(screen.queryByText(/Cavedio 1/)).toBeNull();
  });
});
