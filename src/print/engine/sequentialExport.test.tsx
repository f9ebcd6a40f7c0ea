// The engine's promise: a file is written only when every page succeeded and nothing asked it to
// stop, and the render host is empty afterwards whatever happened.
import { act, render } from '@testing-library/react';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import type { PrintPageDescriptor } from '../descriptors';
import { serveInterFonts } from '../testing/serveInterFonts';
import { PrintRenderHost, useMountedExportPage } from './renderHost';
import { MissingSheetError, runSequentialExport } from './sequentialExport';

type PageKind = 'vector' | 'mounted' | 'throwingRender' | 'noSheet' | 'throwingDraw';
const PAGE_KINDS: PageKind[] = ['vector', 'vector', 'mounted', 'mounted', 'throwingRender', 'noSheet', 'throwingDraw'];

function page(kind: PageKind, i: number): PrintPageDescriptor {
  const draw = (pdf: Parameters<NonNullable<PrintPageDescriptor["drawVector"]>>[0]) => {
    pdf.text(`Pagina ${i} è pronta`, 20, 20);
  };
  switch (kind) {
    case 'vector':
      return { id: `p${i}`, kind: 'table', drawVector: draw };
    case 'mounted':
      return { id: `p${i}`, kind: 'zone', needsMountForVector: true, render: () => <div className="print-a3-sheet">foglio {i}</div>, drawVector: draw };
    case 'throwingRender':
      return {
        id: `p${i}`,
        kind: 'zone',
        needsMountForVector: true,
        render: () => {
          throw new Error('dati mancanti');
        },
        drawVector: draw,
      };
    case 'noSheet':
      return { id: `p${i}`, kind: 'zone', needsMountForVector: true, render: () => <div>senza foglio</div>, drawVector: draw };
    case 'throwingDraw':
      return {
        id: `p${i}`,
        kind: 'table',
        drawVector: () => {
          throw new Error('disegno fallito');
        },
      };
  }
}

let mountedNow: PrintPageDescriptor | null = null;
function MountedProbe() {
  mountedNow = useMountedExportPage();
  return null;
}

const target = { kind: 'download', fileName: 'prova.pdf' } as const;
const quietError = console.error;

beforeAll(() => {
  serveInterFonts();
  // React reports the pages that throw on purpose.
  console.error = () => {};
});
afterAll(() => {
  console.error = quietError;
});

describe('sequential export', () => {
  it('writes a file only when every page succeeds and leaves the render host empty (random page lists, failures and cancel points)', async () => {
    const view = render(
      <>
        <PrintRenderHost />
        <MountedProbe />
      </>,
    );
    const random = seededRandom(19);
    for (let round = 0; round < 40; round += 1) {
      const count = 1 + Math.floor(random() * 5);
      const kinds = Array.from({ length: count }, () => PAGE_KINDS[Math.floor(random() * PAGE_KINDS.length)]);
      const cancelAt = random() < 0.3 ? Math.floor(random() * (count + 1)) : -1;
      const pages = kinds.map(page);
      let written = 0;
      let progressCalls = 0;
      let outcome: 'written' | 'cancelled' | 'failed' | 'nothing';
      try {
        const result = await act(() =>
          runSequentialExport({
            descriptors: pages,
            target,
            write: async () => {
              written += 1;
            },
            onProgress: (p) => {
              if (p.phase === 'render') progressCalls = p.current;
            },
            shouldCancel: () => cancelAt >= 0 && progressCalls >= cancelAt,
          }),
        );
        outcome = result.cancelled ? 'cancelled' : written ? 'written' : 'nothing';
      } catch {
        outcome = 'failed';
      }
      const firstBad = kinds.findIndex((k) => k === 'throwingRender' || k === 'noSheet' || k === 'throwingDraw');
      // The engine looks before each page and once more before writing.
      const lastCheck = firstBad < 0 ? count : firstBad;
      const expected = cancelAt >= 0 && cancelAt <= lastCheck ? 'cancelled' : firstBad >= 0 ? 'failed' : 'written';
      expect({ round, kinds, cancelAt, outcome }).toEqual({ round, kinds, cancelAt, outcome: expected });
      expect(written).toBe(outcome === 'written' ? 1 : 0);
      expect(view.container.querySelector('.pdf-export-render-host')).toBeNull();
      expect(mountedNow).toBeNull();
    }
    view.unmount();
  }, 120_000);

  it('names the page in its failures', async () => {
    const view = render(<PrintRenderHost />);
    const run = (descriptors: PrintPageDescriptor[]) => act(() => runSequentialExport({ descriptors, target, write: async () => {} }));
    await expect(run([page('vector', 0), page('throwingRender', 1)])).rejects.toThrow('Pagina "p1" non generata: dati mancanti');
    await expect(run([page('noSheet', 4)])).rejects.toThrow(new MissingSheetError('p4').message);
    expect(new MissingSheetError('p4').message).toBe('Sequential export: nessun .print-a3-sheet trovato per la pagina "p4"');
    view.unmount();
  });

  it('writes nothing for an empty page list, and a failed preparation asked to stop counts as cancelled', async () => {
    let written = 0;
    const write = async () => {
      written += 1;
    };
    expect(await runSequentialExport({ descriptors: [], target, write })).toEqual({ cancelled: false, missingCharacters: [] });
    const failing = () => Promise.reject(new Error('layout interrotto'));
    expect(await runSequentialExport({ descriptors: [], prepare: failing, target, write, shouldCancel: () => true })).toMatchObject({ cancelled: true });
    await expect(runSequentialExport({ descriptors: [], prepare: failing, target, write })).rejects.toThrow('layout interrotto');
    expect(written).toBe(0);
  });
});
