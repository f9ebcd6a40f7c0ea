import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { waitForSheetReady } from '../../../print/engine/sheetReady';
import { sheetGeometry } from '../../../print/sheet/geometry';
import { createDrawing, type Drawing } from '../drawing/model';
import { DeviceLayoutPrintSheet } from './DeviceLayoutPrintSheet';

const geometry = vi.hoisted(() => ({ result: null as unknown, calls: [] as string[] }));
vi.mock('../geometry/useGeometryFile', async (original) => ({
  ...(await original<typeof import('../geometry/useGeometryFile')>()),
  loadGeometryFile: async (id: string) => {
    geometry.calls.push(id);
    return geometry.result;
  },
}));

afterEach(cleanup);

function mount(drawing: Drawing) {
  const { container } = render(
    <DeviceLayoutPrintSheet
      drawing={drawing}
      scene={{ items: [], cableRoutes: [] }}
      deletedEntities={new Set()}
      frame={{ minX: 0, minY: 0, maxX: 100, maxY: 50 }}
      widthMm={200}
      heightMm={100}
      rotation={0}
      geometry={sheetGeometry({ paper: 'A3', orientation: 'landscape' })}
      title="Piano terra"
    />,
  );
  return container.querySelector<HTMLElement>('.print-a3-sheet')!;
}

describe('printed floor-plan sheet readiness', () => {
  it('is ready once the drawing geometry has loaded and fails with the canvas message when it cannot', async () => {
    const drawing = { ...createDrawing('dxf', 100, 50, null), geometryFileId: 'geo-1' };
    geometry.result = [{ kind: 'line', layer: '0', x1: 0, y1: 0, x2: 100, y2: 50 }];
    await expect(waitForSheetReady(mount(drawing))).resolves.toBeUndefined();
    expect(geometry.calls).toEqual(['geo-1']);
    cleanup();
    geometry.result = null;
    await expect(waitForSheetReady(mount({ ...drawing, geometryFileId: 'geo-2' }))).rejects.toThrow('Geometria non disponibile offline');
  });

  it('stops holding an export once unmounted', async () => {
    const sheet = mount({ ...createDrawing('dxf', 100, 50, null), geometryFileId: 'geo-3' });
    geometry.result = null;
    cleanup();
    await expect(waitForSheetReady(sheet)).resolves.toBeUndefined();
  });
});
