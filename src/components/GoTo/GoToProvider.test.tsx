import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { GoToProvider, useGoTo, useRevealIntent, type GoToContextValue, type GoToProjectAccess } from './GoToProvider';
import { GoToButtons } from './GoToButtons';
import type { GoToLists } from './goToIndex';

const LISTS: GoToLists = {
  devices: [{ id: 'a' }, { id: 'b', rackId: 'r1' }],
  connections: [{ id: 'c1' }],
  racks: [{ id: 'r1' }],
};

function fakeProject() {
  const zoneOf: Record<string, string> = { a: 'z1', b: 'z2' };
  const state = { filter: ['z1'], selected: null as null | [string, string] };
  const access: GoToProjectAccess = {
    connectionDeviceIds: (id) => (id === 'c1' ? ['a', 'b'] : null),
    deviceExists: (id) => id in zoneOf,
    hiddenZoneKeys: (ids) => ids.map((id) => zoneOf[id]).filter((z) => !state.filter.includes(z)),
    widenZoneFilter: (keys) => (state.filter = [...new Set([...state.filter, ...keys])]),
    setZoneFilter: (keys) => (state.filter = [...keys]),
    select: (kind, id) => (state.selected = [kind, id]),
    lists: () => LISTS,
  };
  return { access, state };
}

function setup() {
  const project = fakeProject();
  let context!: GoToContextValue;
  const received: string[] = [];
  function Probe() {
    context = useGoTo()!;
    return null;
  }
  function RackView() {
    useRevealIntent('rack', (target) => received.push(target.id));
    return null;
  }
  function Workspace() {
    const [view, setView] = useState('overview');
    return (
      <GoToProvider setView={setView} access={project.access}>
        <span data-testid="view">{view}</span>
        <Probe />
        {view === 'rack' && <RackView />}
        <GoToButtons target={{ type: 'device', id: 'b' }} currentView={view} />
      </GoToProvider>
    );
  }
  render(<Workspace />);
  return { project, received, context: () => context, view: () => screen.getByTestId('view').textContent };
}

const frame = () => act(() => new Promise<void>((resolve) => requestAnimationFrame(() => resolve())));

afterEach(cleanup);

describe('GoToProvider', () => {
  it('reveals a cable in the schematic, widening the zone filter to its far end', () => {
    const { project, context, view } = setup();
    act(() => context().reveal({ type: 'connection', id: 'c1' }, 'schematic'));
    expect(project.state.filter).toEqual(['z1', 'z2']);
    expect(project.state.selected).toEqual(['connection', 'c1']);
    expect(view()).toBe('schematic');
  });

  it('does nothing for a connection that was deleted meanwhile', () => {
    const { project, context, view } = setup();
    act(() => context().showInSchematic({ type: 'connection', id: 'gone' }));
    expect(project.state.selected).toBeNull();
    expect(view()).toBe('overview');
  });

  it('sets the zone filter to a revealed zone alone, and opens field screens on the target', () => {
    const { project, context, view } = setup();
    act(() => context().reveal({ type: 'zone', id: 'z9' }, 'schematic'));
    expect(project.state.filter).toEqual(['z9']);
    act(() => context().reveal({ type: 'issue', id: 'i1' }, 'field'));
    expect(context().stack).toEqual([{ screen: 'home' }, { screen: 'issue', id: 'i1' }]);
    act(() => context().reveal({ type: 'revision', id: 'r' }, 'field'));
    expect(context().stack).toEqual([{ screen: 'home' }, { screen: 'history' }]);
    expect(view()).toBe('field');
  });

  it('hands a revealed rack to the rack view each time, even twice in a row', async () => {
    const { context, received, view } = setup();
    act(() => context().reveal({ type: 'rack', id: 'r1' }, 'rack'));
    await frame();
    act(() => context().reveal({ type: 'rack', id: 'r1' }, 'rack'));
    await frame();
    expect(view()).toBe('rack');
    expect(received).toEqual(['r1', 'r1']);
    expect(context().revealIntent).toBeNull();
  });

  it('shows "Vai a" buttons for the other views that hold the object', () => {
    const { view } = setup();
    const buttons = screen.getAllByRole('button').map((b) => b.getAttribute('data-goto'));
    expect(buttons).toEqual(['schematic', 'rack', 'field']);
    fireEvent.click(screen.getByText('Rack Layout'));
    expect(view()).toBe('rack');
  });

  it('renders no buttons outside a workspace', () => {
    const warn = vi.spyOn(console, 'error');
    const { container } = render(<GoToButtons target={{ type: 'device', id: 'b' }} currentView="schematic" />);
    expect(container.innerHTML).toBe('');
    expect(warn).not.toHaveBeenCalled();
  });
});

describe('the go-to index', () => {
  it('outlives steps through the field screens while the lists stay, and follows a changed list', () => {
    let devices = LISTS.devices;
    const access: GoToProjectAccess = { ...fakeProject().access, lists: () => ({ ...LISTS, devices }) };
    let context!: GoToContextValue;
    function Probe() {
      context = useGoTo()!;
      return null;
    }
    const view = render(<GoToProvider setView={() => {}} access={access}><Probe /></GoToProvider>);
    const first = context.index;
    act(() => context.navigate({ type: 'push', route: { screen: 'devices' } }));
    act(() => context.navigate({ type: 'push', route: { screen: 'device', id: 'a' } }));
    expect(context.stack).toHaveLength(3);
    expect(context.index).toBe(first);
    devices = [...LISTS.devices!, { id: 'new' }];
    view.rerender(<GoToProvider setView={() => {}} access={access}><Probe /></GoToProvider>);
    expect(context.index).not.toBe(first);
    expect(context.index.devicesById.has('new')).toBe(true);
  });
});
