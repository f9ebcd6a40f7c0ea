import { act, renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { VectorEntity } from '../drawing/model';
import { clearGeometryCache } from './geometryCache';
import { useGeometryPreload } from './useGeometryPreload';

const loads = new Map<string, (entities: VectorEntity[] | null) => void>();
const loadGeometryFile = vi.fn((fileId: string) => new Promise<VectorEntity[] | null>((resolve) => loads.set(fileId, resolve)));
vi.mock('./useGeometryFile', () => ({ loadGeometryFile: (fileId: string) => loadGeometryFile(fileId) }));

const line = (x: number): VectorEntity => ({ kind: 'line', layer: '0', x1: x, y1: 10, x2: x + 10, y2: 10 });
const drawing = (id: string, geometryFileId: string) => ({ id, geometryFileId, width: 1000, height: 1000 });

beforeEach(() => {
  loads.clear();
  loadGeometryFile.mockClear();
  clearGeometryCache();
});

describe('preloading the main content of plans', () => {
  it('is pending until every file has loaded or failed, loads each file once, and maps each drawing', async () => {
    const drawings = [drawing('a', 'file-a'), drawing('b', 'file-b'), drawing('c', 'file-a')];
    const { result, rerender } = renderHook(({ list }) => useGeometryPreload(list), { initialProps: { list: drawings } });
    expect(result.current.pending).toBe(true);
    expect(loadGeometryFile.mock.calls.map(([id]) => id)).toEqual(['file-a', 'file-b']);
    // A cluster of 20 lines and a stray one far away: the main content is the cluster.
    await act(async () => loads.get('file-a')!([...Array.from({ length: 20 }, (_, i) => line(100 + i * 5)), line(900)]));
    expect(result.current.pending).toBe(true);
    expect(result.current.map.get('a')?.bounds).toEqual({ minX: 100, minY: 10, maxX: 205, maxY: 10 });
    expect(result.current.map.get('c')?.bounds).toEqual(result.current.map.get('a')?.bounds);
    await act(async () => loads.get('file-b')!(null));
    expect(result.current.pending).toBe(false);
    expect(result.current.map.has('b')).toBe(false);
    rerender({ list: [...drawings] });
    expect(loadGeometryFile).toHaveBeenCalledTimes(2);
  });
});
