import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../../src/components/Canvas/testing/schematicProjects';
import { signUp, uniqueEmail } from './session';

/**
 * Signs a new user up, imports the small stage project as a backup file and opens its System
 * Schematic with every zone shown and the drawing fitted to the window.
 */
export async function openSmallSchematic(page: Page, emailTag: string): Promise<void> {
  await signUp(page, uniqueEmail(emailTag));
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Importa progetto' }).click();
  await (await chooser).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', smallSchematicBundle())) });
  await page.getByRole('button', { name: 'System Schematic' }).click();
  await page.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
  await expect.poll(() => page.locator('[data-role="schematic-canvas"]').getAttribute('data-layout-pending')).toBe('false');
  await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
}
