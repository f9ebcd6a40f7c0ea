import { describe, expect, it } from 'vitest';
import { contentExtent, faceCanvasSize, fittedView, keepInWorkspace, SURFACE_WIDTH, surfaceHeight, workspaceBounds, zoomLimits, zoomPercent, zoomViewAbout } from './drawingCanvas';

describe('the drawing surface', () => {
  it.each([
    ['a 1 U front', 'front' as const, { width: 450, height: 44.45 }, { W: 202.5, H: 20.0025 }, 280],
    ['a tall front', 'front' as const, { width: 100, height: 400 }, { W: 45, H: 180 }, 480],
    ['a square top view', 'top' as const, { width: 120, height: 120 }, { W: 120, H: 120 }, 480],
    ['a top view of zero size', 'top' as const, { width: 0, height: 0 }, { W: 1, H: 1 }, 480],
  ])('sizes %s in canvas units and its surface height', (_name, view, size, canvas, height) => {
    const got = faceCanvasSize(view, size);
    expect(got.W).toBeCloseTo(canvas.W, 6);
    expect(got.H).toBeCloseTo(canvas.H, 6);
    expect(surfaceHeight(got.W, got.H)).toBe(height);
  });

  it("fits the face and content outside it in the surface's proportions, and zooms in at most 8 times", () => {
    const W = 202.5;
    const H = 20;
    const extent = contentExtent([{ id: 'c', kind: 'circle', x: 1.2, y: 0.5, r: 0.5 }], W, H)!;
    expect(extent).toEqual({ x1: 233, y1: 0, x2: 253, y2: 20 });
    const widthToHeight = SURFACE_WIDTH / surfaceHeight(W, H);
    const view = fittedView(W, H, extent, widthToHeight);
    expect(view.w / view.h).toBeCloseTo(widthToHeight, 9);
    expect(view.x + view.w).toBeGreaterThanOrEqual(253);
    expect(view.x + view.w / 2).toBeCloseTo(W / 2, 9);
    const workspace = workspaceBounds(W, H, extent);
    const limits = zoomLimits(view, workspace);
    let zoomed = view;
    for (let i = 0; i < 20; i += 1) zoomed = zoomViewAbout(zoomed, 1.25, { x: 50, y: 10 }, limits, workspace);
    expect(zoomPercent(limits, zoomed)).toBe(800);
  });

  it('keeps the pointer point fixed while zooming and the view inside the workspace', () => {
    const workspace = { x1: -100, y1: -100, x2: 300, y2: 200 };
    const limits = { fitted: 200, min: 25, max: 400 };
    const view = { x: 0, y: 0, w: 200, h: 100 };
    const zoomed = zoomViewAbout(view, 2, { x: 50, y: 25 }, limits, workspace);
    expect(zoomed).toEqual({ x: 25, y: 12.5, w: 100, h: 50 });
    expect(keepInWorkspace({ x: 250, y: -300, w: 100, h: 50 }, workspace)).toEqual({ x: 200, y: -100, w: 100, h: 50 });
    // Larger than the workspace on x: centred there.
    expect(keepInWorkspace({ x: 0, y: 0, w: 600, h: 50 }, workspace).x).toBe(-200);
  });
});
