import { act, render, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { ProjectProvider, SnapshotProvider, useProject } from './store';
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
