import { act, renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, writeCustomType, saveOverride, useCustomTypes, useLibraryVersion } from './libraryEntries';
import type { DeviceType } from './types';

const type = (id: string, name: string): DeviceType => ({ id, name, category: 'custom', width: 100, height: 60, color: '#335577', ru: 0, ports: [] });

beforeEach(() => resetLibraryEntries());

describe('library subscriptions for views', () => {
  it('gives the custom types anew after every change and the same list between changes', () => {
    const { result, rerender } = renderHook(() => useCustomTypes());
    expect(result.current).toEqual([]);
    act(() => writeCustomType(type('custom-a', 'Box A')));
    const first = result.current;
    rerender();
    expect(result.current).toBe(first);
    act(() => writeCustomType(type('custom-a', 'Box A2')));
    expect(result.current.map((t) => t.name)).toEqual(['Box A2']);
  });

  it('re-renders a view on a change of an override, which the custom type list does not show', () => {
    let renders = 0;
    const { result } = renderHook(() => {
      renders += 1;
      return useLibraryVersion();
    });
    const before = [result.current, renders];
    act(() => saveOverride('generic-camera', { name: 'Telecamera' }));
    expect(result.current).not.toBe(before[0]);
    expect(renders).toBe((before[1] as number) + 1);
  });
});
