// Floor plans made in the page for the Device Layout walks: a white PNG with a frame.
import type { Page } from 'playwright-core';

export async function framedPng(page: Page, width: number, height: number): Promise<Buffer> {
  const dataUrl = await page.evaluate(
    ({ w, h }) => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d')!;
      g.fillStyle = '#fff';
      g.fillRect(0, 0, w, h);
      g.strokeRect(4, 4, w - 8, h - 8);
      return c.toDataURL('image/png');
    },
    { w: width, h: height },
  );
  return Buffer.from(dataUrl.split(',')[1], 'base64');
}

const drawingCanvas = (page: Page) => page.locator('[data-role="drawing-canvas"]');

/** A point of the plan canvas given as fractions of its width and height, in page pixels. */
export async function canvasPoint(page: Page, fx: number, fy: number) {
  const box = (await drawingCanvas(page).boundingBox())!;
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

/** A press and release without movement at a point of the plan canvas. */
export async function clickCanvasAt(page: Page, fx: number, fy: number) {
  const p = await canvasPoint(page, fx, fy);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.mouse.up();
}
