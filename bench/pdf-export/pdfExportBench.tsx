// The PDF engine's cost: 100 synthetic A3 vector sheets (50 table pages of 40 rows, 50 mounted
// sheets with an SVG layer of 30 devices and 60 cables) through the export queue, beside the same
// drawing calls made with the PDF writer in a plain loop on a bare document.
import { createRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import { jsPDF } from 'jspdf';
import { svg2pdf } from 'svg2pdf.js/dist/svg2pdf.es.min.js';
import { EN_MESSAGES } from '../../locales/en';
import { setTranslationRuntime } from '../../src/i18n/translate';
import { ProjectProvider } from '../../src/project/store';
import { ExportJobHost } from '../../src/print/engine/ExportJobHost';
import { PrintRenderHost } from '../../src/print/engine/renderHost';
import { getExportJobs, startPdfExport } from '../../src/print/engine/exportJobs';
import { fetchFontBase64, INTER_FACES } from '../../src/print/engine/interFont';
import { drawPdfSheetFrame } from '../../src/print/pdf/sheetFrame';
import { drawPdfTable, drawPdfTableHeader } from '../../src/print/pdf/table';
import type { PrintPageDescriptor } from '../../src/print/descriptors';
import type { ScopePageBuilders } from '../../src/print/engine/scopePages';
import { FIXTURE_TITLE_BLOCK, mountedSheetPage, SchematicSvg, TABLE_COLUMNS, tableRows, tablePage } from '../../tests/e2e/pdf-export/fixturePages';
import '../../src/components/fonts.css';
import '../../src/print/print.css';

setTranslationRuntime({ languageId: 'it', table: null, english: EN_MESSAGES });

const TABLES = 50;
const SHEETS = 50;
const TOTAL = TABLES + SHEETS;
const pages: PrintPageDescriptor[] = [
  ...Array.from({ length: TABLES }, (_, i) => tablePage(i, 40)),
  ...Array.from({ length: SHEETS }, (_, i) => mountedSheetPage(TABLES + i, TOTAL, { devices: 30, cables: 60 })),
];

let lastSize = 0;
const builders: ScopePageBuilders = { schematicPlan: () => ({ descriptors: pages }) };
const write = async (_target: unknown, blob: Blob) => {
  lastSize = blob.size;
};

const root = createRoot(document.getElementById('root')!);
flushSync(() =>
  root.render(
    <ProjectProvider initialProject={{ titleBlock: FIXTURE_TITLE_BLOCK }}>
      <ExportJobHost builders={builders} write={write} />
      <PrintRenderHost />
    </ProjectProvider>,
  ),
);

// The reference draws the same sheet SVG, kept mounted once, with no queue, mount or frame waits.
const referenceHost = document.createElement('div');
referenceHost.style.cssText = 'position:fixed;left:-100000px;top:0';
document.body.append(referenceHost);
createRoot(referenceHost).render(<SchematicSvg devices={30} cables={60} />);

async function queued(): Promise<{ ms: number; bytes: number; pageMs: number[]; steps: Record<string, number> }> {
  const timing: Array<{ label: string; t: number }> = [];
  (globalThis as { __EXPORT_TIMING__?: unknown }).__EXPORT_TIMING__ = timing;
  const t0 = performance.now();
  const outcome = await startPdfExport({ kind: 'schematicPlan', settings: null }, 'bench.pdf');
  const ms = performance.now() - t0;
  const job = getExportJobs().at(-1);
  if (outcome.cancelled || job?.status !== 'completed') throw new Error(`the export did not complete: ${job?.status} ${job?.error ?? ''}`);
  delete (globalThis as { __EXPORT_TIMING__?: unknown }).__EXPORT_TIMING__;
  // A page runs from its drawing's start to the next one's (the last to the document's output).
  const starts = timing.filter((e) => e.label === 'drawVector:start').map((e) => e.t);
  const output = timing.find((e) => e.label === 'pdfOutput:start')!.t;
  const pageMs = starts.map((t, i) => (starts[i + 1] ?? output) - t);
  const spans = new Map<string, number>();
  const open = new Map<string, number>();
  for (const e of timing) {
    const [name, edge] = [e.label.replace(/^page\d+:/, '').replace(/:(start|end)$/, ''), e.label.endsWith(':start') ? 'start' : 'end'];
    if (edge === 'start') open.set(e.label.replace(/:start$/, ''), e.t);
    else {
      const begun = open.get(e.label.replace(/:end$/, ''));
      if (begun !== undefined) spans.set(name, (spans.get(name) ?? 0) + e.t - begun);
    }
  }
  return { ms, bytes: lastSize, pageMs, steps: Object.fromEntries(spans) };
}

async function plainLoop(): Promise<{ ms: number; bytes: number }> {
  const t0 = performance.now();
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
  for (const face of INTER_FACES) {
    pdf.addFileToVFS(face.file, await fetchFontBase64(face.url));
    pdf.addFont(face.file, 'Inter', face.style, undefined, 'Identity-H');
  }
  const svg = referenceHost.querySelector('svg')!;
  const sheetRect = { x: 25, y: 15 };
  const box = svg.getBoundingClientRect();
  for (let i = 0; i < TOTAL; i += 1) {
    if (i > 0) pdf.addPage('a3', 'landscape');
    const info = { current: i + 1, total: TOTAL };
    if (i < TABLES) {
      drawPdfTableHeader(pdf, { title: 'Equipment Schedule', subtitle: `${FIXTURE_TITLE_BLOCK.projectName} — ${FIXTURE_TITLE_BLOCK.client}`, pageInfo: info });
      drawPdfTable(pdf, { startY: 16, marginX1: 10, marginX2: 410, columns: TABLE_COLUMNS, rows: tableRows(i, 40) });
    } else {
      drawPdfSheetFrame(pdf, { title: `System Schematic — foglio ${i + 1}`, titleBlock: FIXTURE_TITLE_BLOCK, pageInfo: info });
      pdf.setTextColor(0, 0, 0);
      await svg2pdf(svg, pdf, { x: sheetRect.x, y: sheetRect.y, width: (box.width * 25.4) / 96, height: (box.height * 25.4) / 96 });
    }
  }
  const bytes = pdf.output('arraybuffer').byteLength;
  return { ms: performance.now() - t0, bytes };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil((p / 100) * values.length) - 1)];

Object.assign(globalThis, {
  async runPdfExportBench(rounds: number) {
    // One warm-up of each loads the libraries and the fonts.
    await plainLoop();
    await queued();
    const subject: number[] = [];
    const reference: number[] = [];
    let subjectBytes = 0;
    let referenceBytes = 0;
    let pageMs: number[] = [];
    let steps: Record<string, number> = {};
    let lastRoundMs = 0;
    for (let round = 0; round < rounds; round += 1) {
      const q = await queued();
      const p = await plainLoop();
      subject.push(q.ms);
      reference.push(p.ms);
      subjectBytes = q.bytes;
      referenceBytes = p.bytes;
      pageMs = pageMs.concat(q.pageMs);
      steps = q.steps;
      lastRoundMs = q.ms;
    }
    return {
      pages: TOTAL,
      subjectMs: median(subject),
      referenceMs: median(reference),
      subjectBytes,
      referenceBytes,
      pageP50: percentile(pageMs, 50),
      pageP95: percentile(pageMs, 95),
      steps,
      lastRoundMs,
    };
  },
});
