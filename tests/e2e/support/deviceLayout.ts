// Steps the Device Layout walks share, taken as a user takes them in `./run web`.
import { expect } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { framedPng } from './plans';

export const openDeviceLayout = (page: Page) => page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();

/** The items of one kind ("device", "zone", "floor", …) the plan editor draws on the canvas. */
export const planItems = (page: Page, kind: string) => page.locator(`[data-role="cad-overlay"] [data-role="cad-item"][data-key^="${kind}:"]`);

/** Imports a framed white PNG as a new plan and waits for it to be the open one. */
export async function importPlanPng(page: Page, name: string, width: number, height: number) {
  const chooser = page.waitForEvent('filechooser');
  await page.locator('[data-role="import-drawing"]').click();
  await (await chooser).setFiles({ name, mimeType: 'image/png', buffer: await framedPng(page, width, height) });
  await page.locator('[data-role="drawing-row"].is-active', { hasText: name }).waitFor();
}

/** A click at a fraction of the plan as shown inside the given canvas. */
export async function clickPlan(page: Page, canvas: Locator, fx: number, fy: number) {
  const box = (await canvas.locator('.drawing-canvas__drawing').boundingBox())!;
  await page.mouse.click(box.x + box.width * fx, box.y + box.height * fy);
}

export async function tracePlan(page: Page, canvas: Locator, points: ReadonlyArray<readonly [number, number]>) {
  for (const [fx, fy] of points) await clickPlan(page, canvas, fx, fy);
}

/** Clicks a point given in drawing units on a plan canvas, once the canvas has framed its drawing. */
export async function clickDrawingPoint(page: Page, canvas: Locator, p: { x: number; y: number }) {
  await expect.poll(() => canvas.getAttribute('data-viewport')).not.toBe('0,0,1');
  const [vx, vy, scale] = (await canvas.getAttribute('data-viewport'))!.split(',').map(Number);
  const box = (await canvas.boundingBox())!;
  await page.mouse.click(box.x + vx + p.x * scale, box.y + vy + p.y * scale);
}

export const layoutCable = (page: Page, cableId: string) => page.locator(`[data-role="layout-cable"][data-cable-id="${cableId}"]`);
export const cableEstimate = (page: Page) => page.locator('[data-role="selected-cable"] [data-role="cable-estimate"]').textContent();

/** Presses the cable where its line runs and waits for its section. */
export async function selectLayoutCable(page: Page, cableId: string) {
  await layoutCable(page, cableId).locator('polyline').first().dispatchEvent('pointerdown', { button: 0, pointerId: 1, isPrimary: true });
  await page.locator('[data-role="selected-cable"]').waitFor();
}
