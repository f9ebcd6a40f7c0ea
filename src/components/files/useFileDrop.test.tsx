import { describe, expect, it, vi } from 'vitest';
import { act, renderHook } from '@testing-library/react';
import type { DragEvent } from 'react';
import { useFileDrop } from './useFileDrop';

const drag = (files: File[] = [], types = ['Files']) =>
  ({
    preventDefault: vi.fn(),
    stopPropagation: vi.fn(),
    dataTransfer: { types, files, dropEffect: 'none' },
  }) as unknown as DragEvent;

describe('useFileDrop', () => {
  it('stays hovered while the pointer moves over children, until it leaves the zone itself', () => {
    const { result } = renderHook(() => useFileDrop(['pdf'], vi.fn(), vi.fn()));
    act(() => result.current.onDragEnter(drag()));
    act(() => result.current.onDragEnter(drag()));
    act(() => result.current.onDragLeave(drag()));
    expect(result.current.isOver).toBe(true);
    act(() => result.current.onDragLeave(drag()));
    act(() => result.current.onDragLeave(drag()));
    expect(result.current.isOver).toBe(false);
    act(() => result.current.onDragEnter(drag()));
    expect(result.current.isOver).toBe(true);
  });

  it('hands over the first accepted file, or rejects the first file when none is accepted', () => {
    const onFile = vi.fn();
    const onReject = vi.fn();
    const { result } = renderHook(() => useFileDrop({ extensions: ['pdf', 'dxf'], onFile, onReject }));
    const txt = new File(['a'], 'note.txt');
    const plan = new File(['b'], 'PLAN.DXF');
    const event = drag([txt, plan]);
    act(() => result.current.dropProps.onDrop(event));
    expect(onFile).toHaveBeenCalledWith(plan);
    expect(event.stopPropagation).toHaveBeenCalled();
    act(() => result.current.onDrop(drag([txt])));
    expect(onReject).toHaveBeenCalledWith(txt);
  });

  it('ignores drags without files and everything while disabled', () => {
    const onFile = vi.fn();
    const { result, rerender } = renderHook(({ disabled }) => useFileDrop([], onFile, vi.fn(), disabled), { initialProps: { disabled: false } });
    act(() => result.current.onDragEnter(drag([], ['text/plain'])));
    expect(result.current.isOver).toBe(false);
    rerender({ disabled: true });
    act(() => result.current.onDrop(drag([new File(['a'], 'a.pdf')])));
    expect(onFile).not.toHaveBeenCalled();
  });
});
