// Runs in the page: the seeded plan's DXF imported as "Device Layout" imports a picked or dropped
// file (importDrawingFile, storeDrawingFiles, addDrawing), with the longest task the page ran
// meanwhile; then, in alternating rounds, the autosave after a rename in a local project holding
// that drawing as the store holds it, beside the same autosave in an empty local project.
import { addDrawing, getDrawings } from '../../src/project/catalogue/stores';
import { importDrawingFile } from '../../src/components/DeviceLayout/import/importDrawingFile';
import { storeDrawingFiles } from '../../src/storage/files';
import { setLocalDataOwner } from '../../src/storage/localDataOwner';
import { createProject, emptyProjectBundle } from '../../src/storage/projectStore';
import { bindPersistence, flushLocalSave, notifyPersistentMutation, unbindPersistence } from '../../src/storage/autosave';
import { median } from '../lib/paired';

/** Collects the page's long tasks (50 ms and over) until stopped; the longest, or 0 when none. */
function watchLongTasks() {
  const durations: number[] = [];
  const observer = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) durations.push(entry.duration);
  });
  observer.observe({ type: 'longtask', buffered: false });
  return {
    stop: () => {
      for (const entry of observer.takeRecords()) durations.push(entry.duration);
      observer.disconnect();
      return { longest: Math.max(0, ...durations), count: durations.length };
    },
  };
}

/** Lets pending long-task reports arrive: they are delivered after the task, on a later turn. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 100));

type Bundle = Record<string, unknown> & { titleBlock: Record<string, unknown> };

export async function runDxfImportPageBench(rounds = 5) {
  const bytes = await (await fetch('/plan.dxf')).blob();
  const file = new File([bytes], 'plan.dxf', { type: '' });

  const importWatch = watchLongTasks();
  const started = performance.now();
  const drawing = await importDrawingFile(file);
  const stored = await storeDrawingFiles(drawing, { originalFile: file });
  const drawingId = addDrawing(stored);
  const importMs = performance.now() - started;
  await settle();
  const importTasks = importWatch.stop();
  const record = getDrawings().find((d) => d.id === drawingId)!;
  const inlineEntities = Array.isArray(record.vectorEntities) ? record.vectorEntities.length : 0;

  setLocalDataOwner('bench-user');
  const emptyBundle = () => emptyProjectBundle() as unknown as Bundle;
  const holding: { bundle: Bundle } = { bundle: { ...emptyBundle(), drawings: [record] } };
  const empty: { bundle: Bundle } = { bundle: emptyBundle() };
  const holdingId = await createProject('Pianta DXF', holding.bundle);
  const emptyId = await createProject('Vuoto', empty.bundle);

  let renames = 0;
  /** A rename of the project, then its autosave written out; the time of that autosave. */
  async function renameAndSave(projectId: string, target: { bundle: Bundle }): Promise<number> {
    bindPersistence(projectId, () => target.bundle);
    renames += 1;
    target.bundle = { ...target.bundle, titleBlock: { ...target.bundle.titleBlock, projectName: `Progetto ${renames}` } };
    notifyPersistentMutation();
    const start = performance.now();
    if (!(await flushLocalSave())) throw new Error('autosave failed');
    const ms = performance.now() - start;
    await unbindPersistence();
    return ms;
  }

  await renameAndSave(holdingId, holding);
  await renameAndSave(emptyId, empty);
  const holdingMs: number[] = [];
  const emptyMs: number[] = [];
  const ratios: number[] = [];
  let longestAutosaveTask = 0;
  for (let i = 0; i < rounds; i += 1) {
    const watch = watchLongTasks();
    const h = await renameAndSave(holdingId, holding);
    await settle();
    longestAutosaveTask = Math.max(longestAutosaveTask, watch.stop().longest);
    const e = await renameAndSave(emptyId, empty);
    holdingMs.push(h);
    emptyMs.push(e);
    ratios.push(h / e);
  }

  return {
    fileBytes: bytes.size,
    importMs,
    inlineEntities,
    geometryFileId: typeof record.geometryFileId === 'string' ? record.geometryFileId : null,
    longestImportTaskMs: importTasks.longest,
    longImportTasks: importTasks.count,
    autosaveHoldingMs: median(holdingMs),
    autosaveEmptyMs: median(emptyMs),
    autosaveRatio: median(ratios),
    longestAutosaveTaskMs: longestAutosaveTask,
    rounds,
  };
}

(globalThis as { runDxfImportPageBench?: typeof runDxfImportPageBench }).runDxfImportPageBench = runDxfImportPageBench;
