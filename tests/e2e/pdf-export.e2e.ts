// The PDF engine in Chromium, on a test-only page built like the shipped one (its policy, headers
// and fonts) that mounts the real queue, job host, render host and progress panel over synthetic
// pages. Every written file is read back with poppler and qpdf.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { serveHarness, type HarnessServer } from './pdf-export/server';
import { fontsOfTextOperators, pdfFonts, pdfPages, pdfPixel, pdfText, qpdfCheck } from '../support/pdfReadBack';

interface JobView {
  id: number;
  filename: string;
  status: string;
  error: string | null;
  notice: string | null;
  progress: { phase: string; current: number; total: number } | null;
}

const repoRoot = path.resolve(import.meta.dirname, '../..');
let outDir = '';
let server: HarnessServer;
let browser: Browser;

beforeAll(async () => {
  outDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-pdf-harness-'));
  execFileSync('npx', ['vite', 'build', '--config', 'tests/e2e/pdf-export/vite.config.ts', '--outDir', outDir], { cwd: repoRoot, stdio: 'pipe' });
  server = await serveHarness(outDir);
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (outDir) fs.rmSync(outDir, { recursive: true, force: true });
});

async function openHarness(query = ''): Promise<{ page: Page; downloads: string[]; close: () => Promise<void> }> {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const downloads: string[] = [];
  page.on('download', (download) => downloads.push(download.suggestedFilename()));
  await page.goto(server.url + query);
  await page.waitForFunction(() => '__pdfHarness' in window);
  return { page, downloads, close: () => context.close() };
}

const start = (page: Page, fixture: string, filename: string, count?: number) =>
  page.evaluate(([f, name, n]) => (window as unknown as { __pdfHarness: { start: (...a: unknown[]) => void } }).__pdfHarness.start(f, name, n), [fixture, filename, count] as const);

const jobs = (page: Page) => page.evaluate(() => (window as unknown as { __pdfHarness: { jobs: () => JobView[] } }).__pdfHarness.jobs());

async function finalJob(page: Page, filename: string, timeout = 60_000): Promise<JobView> {
  const handle = await page.waitForFunction(
    (name) => {
      const job = (window as unknown as { __pdfHarness: { jobs: () => JobView[] } }).__pdfHarness.jobs().find((j) => j.filename === name);
      return job && ['completed', 'failed', 'cancelled'].includes(job.status) ? job : null;
    },
    filename,
    { timeout, polling: 100 },
  );
  return (await handle.jsonValue()) as JobView;
}

/** Starts an export and resolves with its final job and the written file, if any. */
async function exportPdf(page: Page, fixture: string, filename: string, timeout?: number): Promise<{ job: JobView; file: string | null }> {
  const download = page.waitForEvent('download', { timeout: timeout ?? 60_000 }).catch(() => null);
  await start(page, fixture, filename);
  const job = await finalJob(page, filename, timeout);
  if (job.status !== 'completed') return { job, file: null };
  const written = await download;
  const file = path.join(outDir, `${Date.now()}-${filename}`);
  fs.copyFileSync((await written!.path())!, file);
  return { job, file };
}

const renderHostEmpty = (page: Page) => page.evaluate(() => (window as unknown as { __pdfHarness: { renderHostEmpty: () => boolean } }).__pdfHarness.renderHostEmpty());
const panelStatus = (page: Page) => page.locator('[data-role="export-status"]').textContent();

describe('the PDF export engine in Chromium', () => {
  it('writes a 20-page mixed export (vector, mounted vector, captured with bitmap layers) that reads back whole', async () => {
    const { page, close } = await openHarness();
    const { job, file } = await exportPdf(page, 'mixed', 'misto.pdf');
    expect(job).toMatchObject({ status: 'completed', error: null, notice: null });
    expect(() => qpdfCheck(file!)).not.toThrow();
    const pages = pdfPages(file!);
    expect(pages).toHaveLength(20);
    expect(pages[0]).toEqual({ widthPt: 1190.55, heightPt: 841.89 });
    expect(pages[2]).toEqual({ widthPt: 841.89, heightPt: 595.28 });
    const fonts = pdfFonts(file!);
    expect(fonts).toHaveLength(2);
    for (const font of fonts) expect(font).toMatchObject({ type: 'CID TrueType', embedded: true, unicodeMap: true, name: expect.stringMatching(/Inter/) });
    // Captured pages' SVG layers and the schematic sheets write their labels as Inter text too.
    expect(fontsOfTextOperators(file!).filter((name) => !name.includes('Inter'))).toEqual([]);
    const text = pdfText(file!);
    for (const expected of ['Teatro è città — sala “Verdi”', 'Cavo in canalina… verificare', 'Uscita 1 -> matrice', 'Dispositivo 30', 'Zona 2 · IP 10.0.0.11', 'Foglio 20 di 20']) expect(text).toContain(expected);
    // The captured page's vector layer is text, its bitmap layer is pixels under the capture.
    expect(pdfText(file!, { first: 3, last: 3 })).toContain('Dispositivo 6');
    expect(pdfPixel(file!, 1, 200, 17)).toEqual([29, 78, 216]);
    expect(await renderHostEmpty(page)).toBe(true);
    await close();
  });

  it('"Annulla" on page 7 of 20 writes nothing and the job reads "Annullato"', async () => {
    const { page, downloads, close } = await openHarness();
    await start(page, 'mixed', 'annullato.pdf');
    // Page 7 is a captured sheet, long enough to press the button while it is drawn.
    await expect.poll(async () => (await jobs(page))[0]?.progress?.current ?? 0, { interval: 20, timeout: 30_000 }).toBeGreaterThanOrEqual(7);
    await page.getByRole('button', { name: 'Annulla' }).click({ force: true });
    expect((await jobs(page))[0].progress).toEqual({ phase: 'render', current: 7, total: 20 });
    expect((await finalJob(page, 'annullato.pdf')).status).toBe('cancelled');
    expect(await panelStatus(page)).toBe('Annullato');
    await page.waitForTimeout(500);
    expect(downloads).toEqual([]);
    expect(await renderHostEmpty(page)).toBe(true);
    await close();
  });

  it('an optional image that never loads still exports; an unmarked one fails with the timeout message', async () => {
    const [optional, required] = await Promise.all([openHarness(), openHarness()]);
    const [withOptional, withRequired] = await Promise.all([exportPdf(optional.page, 'optional-image', 'facoltativa.pdf', 50_000), exportPdf(required.page, 'required-image', 'necessaria.pdf', 50_000)]);
    expect(withOptional.job.status).toBe('completed');
    expect(pdfPages(withOptional.file!)).toHaveLength(1);
    expect(withRequired.job).toMatchObject({
      status: 'failed',
      error: "Timeout in attesa del caricamento di un'immagine necessaria all'esportazione PDF (/never.png)",
    });
    expect(await required.page.locator('.export-panel__error').textContent()).toBe(withRequired.job.error);
    expect(required.downloads).toEqual([]);
    await Promise.all([optional.close(), required.close()]);
  }, 70_000);

  it('a page whose render throws fails the job with its page id, and nothing is written', async () => {
    const { page, downloads, close } = await openHarness();
    const { job } = await exportPdf(page, 'throwing', 'rotto.pdf');
    expect(job).toMatchObject({ status: 'failed', error: 'Pagina "broken-1" non generata: dati mancanti' });
    expect(await panelStatus(page)).toBe('Errore');
    expect(downloads).toEqual([]);
    expect(await renderHostEmpty(page)).toBe(true);
    await close();
  });

  it('a second job waits as "+1 in coda" and starts when the first ends', async () => {
    const { page, downloads, close } = await openHarness();
    await start(page, 'slow', 'primo.pdf', 4);
    await start(page, 'tables', 'secondo.pdf', 2);
    await expect.poll(() => page.locator('.export-panel__queue').textContent()).toBe('+1 in coda');
    expect((await jobs(page)).map((j) => j.status)).toEqual(['rendering', 'queued']);
    expect((await finalJob(page, 'primo.pdf')).status).toBe('completed');
    expect((await finalJob(page, 'secondo.pdf')).status).toBe('completed');
    await expect.poll(() => downloads).toEqual(['primo.pdf', 'secondo.pdf']);
    await close();
  });

  it('closing the project cancels a job still waiting for its pages', async () => {
    const { page, downloads, close } = await openHarness();
    await start(page, 'waiting', 'in-attesa.pdf');
    await expect.poll(async () => (await jobs(page))[0]?.status).toBe('queued');
    await page.evaluate(() => (window as unknown as { __pdfHarness: { closeProject: () => void } }).__pdfHarness.closeProject());
    expect(await finalJob(page, 'in-attesa.pdf')).toMatchObject({ status: 'cancelled', error: "Progetto chiuso durante l'esportazione." });
    expect(await page.evaluate(() => (window as unknown as { __pdfHarness: { outcome: (n: string) => unknown } }).__pdfHarness.outcome('in-attesa.pdf'))).toEqual({ cancelled: true });
    expect(downloads).toEqual([]);
    await close();
  });

  it('captures an A0 sheet within the canvas budget', async () => {
    const { page, close } = await openHarness();
    const { job, file } = await exportPdf(page, 'a0', 'a0.pdf');
    expect(job.status).toBe('completed');
    expect(pdfPages(file!)).toEqual([{ widthPt: 3370.39, heightPt: 2383.94 }]);
    const images = execFileSync('pdfimages', ['-list', file!], { encoding: 'utf8' }).split('\n').slice(2).filter(Boolean);
    const sizes = images.map((line) => line.trim().split(/\s+/).slice(3, 5).map(Number));
    expect(sizes.length).toBeGreaterThan(0);
    for (const [width, height] of sizes) {
      expect(width * height).toBeLessThanOrEqual(2 ** 25);
      expect(Math.max(width, height)).toBeLessThanOrEqual(16_384);
    }
    // Three times the CSS pixels of an A0 sheet would be four times the budget: the scale gave way.
    expect(sizes[0][0]).toBeGreaterThan(4000);
    await close();
  });

  it('exports a blob: image inside a vector layer under the page policy', async () => {
    const { page, close } = await openHarness();
    const errors: string[] = [];
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    const { job, file } = await exportPdf(page, 'blob-image', 'blob.pdf');
    expect(job).toMatchObject({ status: 'completed', error: null });
    const images = execFileSync('pdfimages', ['-list', file!], { encoding: 'utf8' }).split('\n').slice(2).filter(Boolean);
    expect(images.map((line) => line.trim().split(/\s+/).slice(3, 5).map(Number))).toEqual([[60, 30]]);
    expect(errors.filter((e) => e.includes('Content Security Policy'))).toEqual([]);
    await close();
  });

  it('in Japanese writes the English text of translated labels and keeps the user texts', async () => {
    const { page, close } = await openHarness('?lang=ja');
    const { job, file } = await exportPdf(page, 'mixed', 'giapponese.pdf');
    expect(job).toMatchObject({ status: 'completed', notice: null });
    const text = pdfText(file!);
    expect(text).toContain('Sheet 1 of 20');
    expect(text).toContain('Teatro è città — sala “Verdi”');
    expect(text).not.toMatch(/[\u3040-\u30ff\u4e00-\u9fff]/);
    expect(fontsOfTextOperators(file!).filter((name) => !name.includes('Inter'))).toEqual([]);
    await close();
  });
});
