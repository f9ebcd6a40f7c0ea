import { act, render, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { ProjectProvider, SnapshotProvider, useProject, useProjectChanges, useProjectListing, type ProjectListingApi } from './store';
import { cable, device } from './testFixtures';

describe('ProjectProvider', () => {
  it('offers the state with operations and flags, and re-renders on change', () => {
    const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={{ devices: [device('a')] }}>{children}</ProjectProvider>;
    const { result } = renderHook(() => useProject(), { wrapper });
    expect(result.current.devices).toHaveLength(1);
    expect(result.current.canUndo).toBe(false);
    act(() => result.current.renameDevice('a', 'Renamed'));
    expect(result.current.devices[0].label).toBe('Renamed');
    expect(result.current.canUndo).toBe(true);
    act(() => result.current.undo());
    expect(result.current.devices[0].label).toBe('a');
    expect(result.current.canRedo).toBe(true);
  });

  it('answers from a snapshot inside a snapshot context', () => {
    const snapshot = { devices: [device('x'), device('y')], connections: [cable('c', ['x', 'p1'], ['y', 'p1'])] };
    const wrapper = ({ children }: { children: ReactNode }) => <SnapshotProvider snapshot={snapshot}>{children}</SnapshotProvider>;
    const { result } = renderHook(() => useProject(), { wrapper });
    expect(result.current.devices).toHaveLength(2);
    expect(result.current.isPortOccupied('y', 'p1')).toBe(true);
  });

  it('fails outside a provider', () => {
    const Probe = () => {
      useProject();
      return null;
    };
    expect(() => render(<Probe />)).toThrow('useProject must be used within a ProjectProvider');
  });
});

describe('the change feed that autosave follows', () => {
  it('tells the writes of one task once, those of a gesture as inside it, and the gesture\'s end; it renders its reader for none', async () => {
    const told: Array<{ inGesture: boolean; changed: boolean }> = [];
    let renders = 0;
    let store!: ProjectListingApi;
    function Probe() {
      renders += 1;
      useProjectChanges((change) => told.push(change));
      store = useProjectListing();
      return null;
    }
    render(
      <ProjectProvider initialProject={{ devices: [device('a'), device('b')] }}>
        <Probe />
      </ProjectProvider>,
    );
    const rendered = renders;
    const settle = () => act(() => Promise.resolve());
    act(() => {
      store.renameDevice('a', 'A');
      store.renameDevice('b', 'B');
    });
    await settle();
    expect(told).toEqual([{ inGesture: false, changed: true }]);
    store.beginGesture();
    for (let i = 1; i <= 3; i += 1) {
      act(() => store.moveDevice('a', 10 * i, 0));
      await settle();
    }
    expect(told.slice(1)).toEqual(Array(3).fill({ inGesture: true, changed: true }));
    act(() => store.endGesture());
    await settle();
    expect(told.at(-1)).toEqual({ inGesture: false, changed: false });
    // A selection changes no document: nothing is told.
    act(() => store.select({ kind: 'device', id: 'a' }));
    await settle();
    expect(told).toHaveLength(5);
    // The renames and the selection render the listing reader; the moves and the gesture's end do not.
    expect(renders).toBe(rendered + 2);
  });
});

describe('outside handles in the desktop shell', () => {
  it('publishes the committed state of the hydrated project and a live editor handle, and clears both on unmount', async () => {
    const { installProjectSyncHooks } = await import('./neighbours');
    const { committedProject, openEditorSlot } = await import('./outsideHandles');
    let providerId = '';
    const restore = installProjectSyncHooks({
      isDesktopShell: () => true,
      claimProvider: (id) => (providerId = id),
      readHydrationRecord: () => ({ projectId: 'proj-1', generation: 3, providerId }),
    });
    try {
      const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={{ devices: [device('a')] }}>{children}</ProjectProvider>;
      const { result, unmount } = renderHook(() => useProject(), { wrapper });
      act(() => result.current.renameDevice('a', 'B'));
      expect(committedProject.read()).toMatchObject({ projectId: 'proj-1', generation: 3, providerId });
      expect(committedProject.read()?.state.devices[0].label).toBe('B');
      const handle = openEditorSlot.read()!;
      act(() => {
        handle.dispatch({ type: 'RENAME_DEVICE', id: 'a', label: 'C' });
      });
      expect(result.current.devices[0].label).toBe('C');
      unmount();
      expect(committedProject.read()).toBeNull();
      expect(openEditorSlot.read()).toBeNull();
    } finally {
      restore();
    }
  });

  it('the editor handle is frozen, follows the store\'s latest state and rights, and renders what it dispatches', async () => {
    const { installProjectSyncHooks } = await import('./neighbours');
    const { openEditorSlot } = await import('./outsideHandles');
    const restore = installProjectSyncHooks({ isDesktopShell: () => true });
    try {
      const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={{ devices: [device('a')] }}>{children}</ProjectProvider>;
      const { result, unmount } = renderHook(() => useProject(), { wrapper });
      const handle = openEditorSlot.read()!;
      expect(Object.isFrozen(handle)).toBe(true);
      act(() => result.current.setCanEdit(false));
      expect(handle.canEdit()).toBe(false);
      act(() => result.current.setCanEdit(true));
      // Outside any act(): the answer and the rendered store already show the change.
      const answered = handle.dispatch({ type: 'RENAME_DEVICE', id: 'a', label: 'D' });
      expect(answered.devices[0].label).toBe('D');
      expect(result.current.devices[0].label).toBe('D');
      result.current.renameDevice('a', 'E');
      handle.flush();
      expect(result.current.devices[0].label).toBe('E');
      expect(handle.readState().devices[0].label).toBe('E');
      unmount();
    } finally {
      restore();
    }
  });
});
