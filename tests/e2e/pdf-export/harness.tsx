// A test-only page built like the shipped one (same policy, headers and fonts) that mounts the
// real export machinery over a fixture project, with page builders that serve synthetic pages.
// The tests drive it through `window.__pdfHarness`. Never shipped.
import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import { EN_MESSAGES } from '../../../locales/en';
import { setTranslationRuntime, type MessageTable } from '../../../src/i18n/translate';
import { ProjectProvider } from '../../../src/project/store';
import { ExportJobHost } from '../../../src/print/engine/ExportJobHost';
import { ExportProgressPanel } from '../../../src/print/engine/ExportProgressPanel';
import { PrintRenderHost } from '../../../src/print/engine/renderHost';
import { getExportJobs, requestExportJobCancel, startPdfExport } from '../../../src/print/engine/exportJobs';
import type { ScopePageBuilders, ScopePages } from '../../../src/print/engine/scopePages';
import type { PrintPageDescriptor } from '../../../src/print/descriptors';
import '../../../src/components/fonts.css';
import '../../../src/print/print.css';
import { capturedPage, FIXTURE_TITLE_BLOCK, mixedPages, mountedSheetPage, tablePage, throwingPage } from './fixturePages';

// A small Japanese table: the PDF must carry these labels back in English.
const JAPANESE: MessageTable = Object.freeze({
  'Foglio {0} di {1}': 'シート {0} / {1}',
  'Zona: {0}': 'ゾーン: {0}',
  Cliente: '顧客',
  Progettista: '設計者',
  Data: '日付',
  Revisione: '改訂',
  'Equipment Schedule': 'Equipment Schedule',
  'plural|{n} dispositivi': { other: 'デバイス {n} 台' },
});

const language = new URLSearchParams(location.search).get('lang');
setTranslationRuntime(language === 'ja' ? { languageId: 'ja', table: JAPANESE, english: EN_MESSAGES } : { languageId: 'it', table: null, english: EN_MESSAGES });

const FIXTURE_PROJECT = { titleBlock: FIXTURE_TITLE_BLOCK };

let blobUrl: string | null = null;
async function pngBlobUrl(): Promise<string> {
  if (blobUrl) return blobUrl;
  const canvas = document.createElement('canvas');
  canvas.width = 60;
  canvas.height = 30;
  const ctx = canvas.getContext('2d')!;
  ctx.fillStyle = '#16a34a';
  ctx.fillRect(0, 0, 60, 30);
  const blob = await new Promise<Blob>((resolve) => canvas.toBlob((b) => resolve(b!), 'image/png'));
  blobUrl = URL.createObjectURL(blob);
  return blobUrl;
}

interface FixtureSettings {
  fixture: string;
  count?: number;
}

function fixturePages(settings: FixtureSettings): ScopePages {
  const pages = (list: PrintPageDescriptor[]): ScopePages => ({ descriptors: list });
  switch (settings.fixture) {
    case 'mixed':
      return pages(mixedPages(settings.count ?? 20));
    case 'tables':
      return pages(Array.from({ length: settings.count ?? 3 }, (_, i) => tablePage(i)));
    case 'optional-image':
      return pages([capturedPage(0, 1, { image: { src: '/never.png', optional: true } })]);
    case 'required-image':
      return pages([capturedPage(0, 1, { image: { src: '/never.png', optional: false } })]);
    case 'throwing':
      return pages([tablePage(0), throwingPage(1)]);
    case 'a0':
      return pages([capturedPage(0, 1, { paper: 'A0' })]);
    case 'blob-image':
      return { descriptors: [], prepare: async () => [mountedSheetPage(0, 1, { imageHref: await pngBlobUrl(), devices: 6, cables: 4 })] };
    case 'waiting':
      return { descriptors: [], pending: true };
    case 'slow':
      return pages(Array.from({ length: settings.count ?? 8 }, (_, i) => capturedPage(i, settings.count ?? 8, { bitmapLayers: true })));
    default:
      return pages([]);
  }
}

const BUILDERS: ScopePageBuilders = {
  schematicPlan: (scope) => fixturePages((scope as { settings: FixtureSettings }).settings),
};

let closeProject: () => void = () => {};

function Harness() {
  const [open, setOpen] = useState(true);
  closeProject = () => setOpen(false);
  return (
    <>
      {open && (
        <ProjectProvider initialProject={FIXTURE_PROJECT}>
          <div className="harness">Quorl PDF harness</div>
          <ExportProgressPanel />
          <ExportJobHost builders={BUILDERS} />
          <PrintRenderHost />
        </ProjectProvider>
      )}
    </>
  );
}

const outcomes = new Map<string, unknown>();

Object.assign(window, {
  __pdfHarness: {
    start(fixture: string, filename: string, count?: number) {
      outcomes.delete(filename);
      void startPdfExport({ kind: 'schematicPlan', settings: { fixture, count } }, filename).then((outcome) => outcomes.set(filename, outcome));
    },
    outcome: (filename: string) => outcomes.get(filename) ?? null,
    jobs: () => getExportJobs().map(({ id, filename, status, error, notice, progress }) => ({ id, filename, status, error, notice, progress })),
    cancel: (id: number) => requestExportJobCancel(id),
    closeProject: () => closeProject(),
    renderHostEmpty: () => document.querySelector('.pdf-export-render-host') === null,
  },
});

createRoot(document.getElementById('root')!).render(<Harness />);
