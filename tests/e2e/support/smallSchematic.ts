import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../../src/components/Canvas/testing/schematicProjects';
import { signUp, uniqueEmail } from './session';

/**
 * A new user imports the small stage project (or a variant of it) and opens it on the System
 * Schematic with every zone shown, the view fitted to its devices.
 */
export async function openSmallSchematic(page: Page, emailTag: string, bundle: unknown = smallSchematicBundle()) {
  await signUp(page, uniqueEmail(emailTag));
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Importa progetto' }).click();
  await (await chooser).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', bundle as ReturnType<typeof smallSchematicBundle>)) });
  await page.getByRole('button', { name: 'System Schematic' }).click();
  // The zones tab of the sidebar shows every zone.
  await page.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
  await expect.poll(() => page.locator('[data-role="schematic-canvas"]').getAttribute('data-layout-pending')).toBe('false');
  await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
}
