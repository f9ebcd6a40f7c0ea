// The export queue as the open project runs it: one job at a time on a frozen project, the
// progress panel's lines, cancelling, failing, and closing the project under a job.
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { ProjectProvider, useSnapshot } from '../../project/store';
import type { PrintPageDescriptor } from '../descriptors';
import { serveInterFonts } from '../testing/serveInterFonts';
import { ExportJobHost } from './ExportJobHost';
import { ExportProgressPanel } from './ExportProgressPanel';
import { dismissExportJob, getExportJobs, requestExportJobCancel, startPdfExport } from './exportJobs';
import { runPrintRequest } from './printRequests';
import { PrintRenderHost } from './renderHost';
import type { ScopePageBuilders } from './scopePages';

interface Gate {
  open: () => void;
  wait: Promise<void>;
}
function gate(): Gate {
  let open = () => {};
  const wait = new Promise<void>((resolve) => (open = resolve));
  return { open, wait };
}

let gates: Gate[] = [];
const seenProjects: string[] = [];
const written: string[] = [];

function page(id: string, text: string, blocker?: Gate): PrintPageDescriptor {
  return {
    id,
    kind: 'table',
    drawVector: async (pdf) => {
      await blocker?.wait;
      pdf.text(text, 20, 20);
    },
  };
}

// Page lists by scope kind: commissioning pages wait on gates, cable lists fail, capture windows
// draw characters the typeface lacks, and device layouts never finish listing their pages.
const BUILDERS: ScopePageBuilders = {
  commissioning: () => ({ descriptors: [page('c0', 'uno', gates[0]), page('c1', 'due', gates[1])] }),
  equipmentSchedule: function useSchedulePages() {
    seenProjects.push(((useSnapshot()?.titleBlock ?? {}) as { projectName?: string }).projectName ?? '');
    return { descriptors: [page('e0', 'schedule')] };
  },
  cableList: () => ({
    descriptors: [
      {
        id: 'broken',
        kind: 'table',
        drawVector: () => {
          throw new Error('colonne mancanti');
        },
      },
    ],
  }),
  schematicCaptureWindow: () => ({ descriptors: [page('w0', 'Ωmega 中 文')] }),
  deviceLayout: () => ({ descriptors: [], pending: true }),
};

function renderProject() {
  return render(
    <ProjectProvider initialProject={{ titleBlock: { projectName: 'Sala prove' } }}>
      <ExportProgressPanel />
      <ExportJobHost builders={BUILDERS} write={async (target) => void written.push(target.kind === 'download' ? target.fileName : target.path)} />
      <PrintRenderHost />
    </ProjectProvider>,
  );
}

const status = () => screen.getByText((_, element) => element?.getAttribute('data-role') === 'export-status').textContent;
const until = (check: () => void) => waitFor(check, { timeout: 10_000 });

beforeAll(() => serveInterFonts());
afterEach(() => {
  cleanup();
  for (const job of getExportJobs()) dismissExportJob(job.id);
  gates = [];
  written.length = 0;
  seenProjects.length = 0;
  vi.restoreAllMocks();
});

describe('the export queue', () => {
  it('runs one job at a time, shows the next as queued, and writes both in order', async () => {
    gates = [gate(), gate()];
    renderProject();
    let first: unknown;
    let second: unknown;
    await act(async () => {
      void startPdfExport({ kind: 'commissioning' }, 'primo.pdf').then((o) => (first = o));
      void startPdfExport({ kind: 'equipmentSchedule' }, 'secondo.pdf').then((o) => (second = o));
    });
    await until(() => expect(status()).toBe('Generazione — pagina 1 di 2'));
    expect(screen.getByText('Esportazione primo.pdf')).toBeTruthy();
    expect(screen.getByText('+1 in coda')).toBeTruthy();
    expect(getExportJobs().map((j) => j.status)).toEqual(['rendering', 'queued']);
    gates[0].open();
    await until(() => expect(status()).toBe('Generazione — pagina 2 di 2'));
    gates[1].open();
    await until(() => expect(written).toEqual(['primo.pdf', 'secondo.pdf']));
    await until(() => expect(second).toEqual({}));
    expect(first).toEqual({});
    // The page builder ran on the job's frozen copy of the project.
    expect(new Set(seenProjects)).toEqual(new Set(['Sala prove']));
    expect(status()).toBe('Completato');
    // A finished job stays until closed.
    fireEvent.click(screen.getByRole('button', { name: 'Chiudi' }));
    expect(getExportJobs().map((j) => j.filename)).toEqual(['primo.pdf']);
  });

  it('ends a queued job at once when cancelled, and a running one at its next page', async () => {
    gates = [gate(), gate()];
    renderProject();
    const outcomes: unknown[] = [];
    await act(async () => {
      void startPdfExport({ kind: 'commissioning' }, 'lungo.pdf').then((o) => outcomes.push(['lungo', o]));
      void startPdfExport({ kind: 'equipmentSchedule' }, 'attesa.pdf').then((o) => outcomes.push(['attesa', o]));
    });
    await until(() => expect(status()).toBe('Generazione — pagina 1 di 2'));
    const [running, waiting] = getExportJobs();
    await act(async () => screen.getByRole('button', { name: 'Annulla' }).click());
    expect(status()).toBe('Annullamento… — pagina 1 di 2');
    expect(waiting.status).toBe('queued');
    gates[0].open();
    await until(() => expect(getExportJobs().find((j) => j.id === running.id)?.status).toBe('cancelled'));
    // The waiting job then runs.
    await until(() => expect(outcomes).toHaveLength(2));
    expect(outcomes).toEqual([
      ['lungo', { cancelled: true }],
      ['attesa', {}],
    ]);
    expect(written).toEqual(['attesa.pdf']);
  });

  it('ends a queued job at once when it is cancelled', async () => {
    gates = [gate(), gate()];
    renderProject();
    const outcomes: unknown[] = [];
    await act(async () => {
      void startPdfExport({ kind: 'commissioning' }, 'primo.pdf');
      void startPdfExport({ kind: 'equipmentSchedule' }, 'secondo.pdf').then((o) => outcomes.push(o));
    });
    const waiting = getExportJobs()[1];
    act(() => requestExportJobCancel(waiting.id));
    await until(() => expect(outcomes).toEqual([{ cancelled: true }]));
    gates[0].open();
    gates[1].open();
    await until(() => expect(written).toEqual(['primo.pdf']));
    // The panel shows the last job once none runs or waits.
    expect(status()).toBe('Annullato');
  });

  it('reports a failed page in the panel and in an alert, and writes nothing', async () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
    renderProject();
    await act(async () => void startPdfExport({ kind: 'cableList', options: {} }, 'cavi.pdf'));
    await until(() => expect(status()).toBe('Errore'));
    expect(screen.getByText('colonne mancanti')).toBeTruthy();
    expect(alert).toHaveBeenCalledWith('Esportazione PDF non riuscita: colonne mancanti');
    expect(written).toEqual([]);
  });

  it('names the characters the PDF typeface lacks when the job completes', async () => {
    renderProject();
    await act(async () => void startPdfExport({ kind: 'schematicCaptureWindow', window: {} as never }, 'finestra.pdf'));
    await until(() => expect(status()).toBe('Completato'));
    expect(screen.getByText('Alcuni caratteri non sono disponibili nel font del PDF: 中 文')).toBeTruthy();
  });

  it('cancels the jobs of a project that closes, running or waiting, and writes nothing', async () => {
    gates = [gate(), gate()];
    const view = renderProject();
    const outcomes: unknown[] = [];
    await act(async () => {
      void startPdfExport({ kind: 'commissioning' }, 'in-corso.pdf').then((o) => outcomes.push(o));
      void startPdfExport({ kind: 'deviceLayout' }, 'pianta.pdf').then((o) => outcomes.push(o));
    });
    await until(() => expect(status()).toBe('Generazione — pagina 1 di 2'));
    view.unmount();
    gates[0].open();
    gates[1].open();
    await until(() => expect(outcomes).toHaveLength(2));
    expect(getExportJobs().map((j) => [j.status, j.error])).toEqual([
      ['cancelled', "Progetto chiuso durante l'esportazione."],
      ['cancelled', "Progetto chiuso durante l'esportazione."],
    ]);
    expect(outcomes).toEqual([{ cancelled: true }, { cancelled: true }]);
    expect(written).toEqual([]);
  });

  it('keeps a job waiting while its pages are still being resolved', async () => {
    renderProject();
    await act(async () => void startPdfExport({ kind: 'deviceLayout' }, 'pianta.pdf'));
    await act(() => new Promise((resolve) => setTimeout(resolve, 600)));
    expect(getExportJobs().map((j) => j.status)).toEqual(['queued']);
    expect(status()).toBe('In coda');
  });
});

describe('print requests', () => {
  it('prints 50 ms later and is done after the print dialog closes; a withdrawn request never prints', () => {
    vi.useFakeTimers();
    const print = vi.spyOn(window, 'print').mockImplementation(() => {});
    const done = vi.fn();
    runPrintRequest({ format: 'print', filename: 'x.pdf' }, done, () => ({ kind: 'equipmentSchedule' }));
    vi.advanceTimersByTime(49);
    expect(print).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(print).toHaveBeenCalledTimes(1);
    expect(done).not.toHaveBeenCalled();
    window.dispatchEvent(new Event('afterprint'));
    expect(done).toHaveBeenCalledTimes(1);
    const withdraw = runPrintRequest({ format: 'print', filename: 'y.pdf' }, done, () => ({ kind: 'equipmentSchedule' }));
    withdraw();
    vi.advanceTimersByTime(100);
    expect(print).toHaveBeenCalledTimes(1);
    vi.useRealTimers();
  });
});
