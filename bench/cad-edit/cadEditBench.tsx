// Runs in the page: the Device Layout view of a local project holding the seeded 500,000-entity
// plan and 2,000 items. (1) 200 selected items dragged for 2 s with every snap on, each pointer
// move timed to the presented frame that shows the pressed item moved; beside it, in alternating
// rounds, one device moved to the same kind of points by dispatching MOVE_DEVICE_LAYOUT alone,
// timed the same way. (2) A crossing selection of about 100,000 entities deleted with "Elimina",
// timed to the presented frame after the bitmap was redrawn; beside it one plain redraw of the same
// region into the same bitmap. A frame counts as presented when a message posted from its
// animation-frame callback arrives.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { DeviceLayoutPage } from '../../src/components/DeviceLayout/DeviceLayoutPage';
import { cacheGeometry } from '../../src/components/DeviceLayout/geometry/geometryCache';
import { renderEntitiesToCanvas } from '../../src/components/DeviceLayout/geometry/renderEntities';
import { CAD_SETTINGS_KEY, DEFAULT_CAD_SETTINGS } from '../../src/components/DeviceLayout/snap/cadSettings';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { entityIndexSetFromRanges, getDrawings, hydrateCatalogueStores } from '../../src/project/catalogue/stores';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../src/project/store';
import { BENCH_TYPES } from '../cable-schedule/scheduleProject';
import { median } from '../lib/paired';
import { cadBenchProject, DRAWING_ID, GEOMETRY_FILE_ID } from './cadProject';
import '../../src/App/theme.css';
import '../../src/components/ui.css';
import { allowSyntheticPointerCapture, windowSizedHost } from '../lib/pageHost';

type XY = { x: number; y: number };

const p95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)];
const frame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));
const centre = (element: Element): XY => {
  const r = element.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
};

function pointer(type: string, target: Element, at: XY, extra: PointerEventInit = {}) {
  target.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, composed: true, button: 0, buttons: 1, pointerId: 1, pointerType: 'mouse', isPrimary: true, clientX: at.x, clientY: at.y, ...extra }));
}

/** Resolves with the time the first frame presented once `shown` holds (checked in each frame's callback); fails after 10 s. */
function presentedWhen(shown: () => boolean, what: string): Promise<number> {
  const deadline = performance.now() + 10_000;
  return new Promise((resolve, reject) => {
    const onFrame = () => {
      if (!shown()) {
        if (performance.now() > deadline) reject(new Error(`waited in vain for ${what}`));
        else requestAnimationFrame(onFrame);
        return;
      }
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(performance.now());
      channel.port2.postMessage(0);
    };
    requestAnimationFrame(onFrame);
  });
}

/** Resolves once `done` holds, checked after each change under `target`; fails after 20 s. */
function until(target: Node, done: () => boolean, what: string): Promise<void> {
  if (done()) return Promise.resolve();
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      observer.disconnect();
      reject(new Error(`waited in vain for ${what}`));
    }, 20_000);
    const observer = new MutationObserver(() => {
      if (!done()) return;
      observer.disconnect();
      clearTimeout(timer);
      resolve();
    });
    observer.observe(target, { attributes: true, childList: true, subtree: true, characterData: true });
  });
}

let project: ProjectStoreApi | null = null;
function ProjectHandle() {
  project = useProject();
  return null;
}

/** The pointer's offset at move k: a zigzag, each move 24 px from the last (three snap tolerances), so every move shows. */
const zigzag = (k: number): XY => {
  const leg = 12;
  const t = k % (2 * leg);
  const along = t <= leg ? t : 2 * leg - t;
  return { x: along * 24, y: (k % 2) * 24 };
};

const progress = (what: string) => console.log(`[cad-edit] ${(performance.now() / 1000).toFixed(1)} s: ${what}`);

export async function runCadEditBench(options: { dragMs?: number; rounds?: number; deleteRounds?: number } = {}) {
  const dragMs = options.dragMs ?? 2000;
  const rounds = options.rounds ?? 3;
  const deleteRounds = options.deleteRounds ?? 5;
  setCustomDeviceTypes(BENCH_TYPES);
  localStorage.setItem(CAD_SETTINGS_KEY, JSON.stringify({ ...DEFAULT_CAD_SETTINGS, gridVisible: true, snapEnabled: true, snapGrid: true, snapObjects: true, snapKeyPoints: true, snapIntersections: true }));
  const built = performance.now();
  const fixture = cadBenchProject();
  const buildMs = performance.now() - built;
  cacheGeometry(GEOMETRY_FILE_ID, fixture.plan.entities);
  hydrateCatalogueStores({ drawings: [fixture.drawing], deviceLayoutZones: fixture.zones, deviceLayoutRoutes: fixture.routes, deviceLayoutDimensions: fixture.dimensions });
  allowSyntheticPointerCapture();
  const host = windowSizedHost('block');
  flushSync(() =>
    createRoot(host).render(
      <ThemeProvider>
        <ConfirmProvider>
          <ProjectProvider initialProject={{ devices: fixture.devices, connections: [], kitInstances: [] }} initialCanEdit initialAccessRole="owner">
            <ProjectHandle />
            <DeviceLayoutPage />
          </ProjectProvider>
        </ConfirmProvider>
      </ThemeProvider>,
    ),
  );
  const opened = performance.now();
  host.querySelector<HTMLButtonElement>(`[data-role="drawing-row"][data-drawing-id="${DRAWING_ID}"] .device-layout__drawing-name`)!.click();
  await until(host, () => host.querySelectorAll('[data-role="cad-item"]').length >= 2000 && !host.querySelector<HTMLCanvasElement>('[data-role="drawing-bitmap"]')?.hidden, 'the plan with its 2,000 items').catch((error: Error) => {
    const canvas = host.querySelector('[data-role="drawing-canvas"]');
    throw new Error(`${error.message}: ${host.querySelectorAll('[data-role="cad-item"]').length} items, canvas ${canvas?.getAttribute('data-geometry-status')} ${canvas?.getAttribute('data-entity-count')}, size ${canvas?.clientWidth}x${canvas?.clientHeight}, layout ${host.querySelector(".device-layout")?.clientWidth}x${host.querySelector(".device-layout")?.clientHeight}`);
  });
  const openMs = (await presentedWhen(() => true, 'the opened plan')) - opened;
  const overlay = host.querySelector<SVGSVGElement>('[data-role="cad-overlay"]')!;
  const item = (key: string) => overlay.querySelector<SVGGElement>(`[data-key="${key}"]`)!;
  progress('plan open');
  const itemCount = overlay.querySelectorAll('[data-role="cad-item"]').length;

  // (1) About 200 items selected by one window selection of the select tool (a tenth of the area
  // holding items); one Shift press per item costs the page about a second each at this size.
  host.querySelector<HTMLButtonElement>('[data-role="tool-rail"] [data-tool="select"]')!.click();
  await until(overlay, () => !!overlay.querySelector('[data-role="cad-background"]'), 'the select tool');
  const toScreen = (p: XY): XY => {
    const s = new DOMPoint(p.x, p.y).matrixTransform(overlay.getScreenCTM()!);
    return { x: s.x, y: s.y };
  };
  const window_ = { minX: 20_000, minY: 20_000, maxX: 58_000, maxY: 46_000 };
  {
    const background = overlay.querySelector('[data-role="cad-background"]')!;
    pointer('pointerdown', background, toScreen({ x: window_.minX, y: window_.minY }));
    pointer('pointermove', overlay, toScreen({ x: window_.maxX, y: window_.maxY }));
    pointer('pointerup', overlay, toScreen({ x: window_.maxX, y: window_.maxY }), { buttons: 0 });
    await until(overlay, () => overlay.querySelectorAll('[data-role="cad-item"][data-selected="true"]').length > 0, 'the window selection');
  }
  progress('items selected');
  const selectedCount = overlay.querySelectorAll('[data-role="cad-item"][data-selected="true"]').length;
  const selectedKeys = [...overlay.querySelectorAll('[data-role="cad-item"][data-selected="true"]')].map((e) => e.getAttribute('data-key')!);
  const pressed = selectedKeys.find((k) => k.startsWith('device:'))!;
  if (selectedCount < 150) throw new Error(`only ${selectedCount} items selected`);
  const reference = project!.devices.find((d) => !selectedKeys.includes(`device:${d.id}`))!.id;
  const rectX = (key: string) => item(key).querySelector('rect')!.getAttribute('x');
  const movedDevice = () => project!.devices.find((d) => d.id === reference)!;
  const scale = () => overlay.getScreenCTM()!.a;

  /** One timed move: from the event to the presented frame showing `key` moved. */
  const timed = async (key: string, send: () => void): Promise<number> => {
    const before = rectX(key);
    const t0 = performance.now();
    send();
    return (await presentedWhen(() => rectX(key) !== before, `${key} moved`)) - t0;
  };

  const dragRound = async (): Promise<number[]> => {
    const start = centre(item(pressed));
    pointer('pointerdown', item(pressed), start);
    const times: number[] = [];
    const until = performance.now() + dragMs;
    for (let k = 1; performance.now() < until; k += 1) {
      const o = zigzag(k);
      times.push(await timed(pressed, () => pointer('pointermove', overlay, { x: start.x + o.x, y: start.y + o.y })));
    }
    pointer('pointerup', overlay, start, { buttons: 0 });
    await frame();
    return times;
  };
  const dispatchRound = async (): Promise<number[]> => {
    const origin = { x: movedDevice().layoutX!, y: movedDevice().layoutY! };
    const units = 1 / scale();
    const times: number[] = [];
    const until = performance.now() + dragMs;
    for (let k = 1; performance.now() < until; k += 1) {
      const o = zigzag(k);
      times.push(await timed(`device:${reference}`, () => project!.dispatch({ type: 'MOVE_DEVICE_LAYOUT', id: reference, x: origin.x + o.x * units, y: origin.y + o.y * units })));
    }
    await frame();
    return times;
  };

  progress(`warm-up drag: ${(await dragRound()).length} moves`);
  progress(`warm-up dispatch: ${(await dispatchRound()).length} moves`);
  const drag: number[] = [];
  const bare: number[] = [];
  const roundRatios: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const a = await dragRound();
    const b = await dispatchRound();
    drag.push(...a);
    bare.push(...b);
    progress(`drag round ${round + 1}`);
    roundRatios.push(p95(a) / Math.max(p95(b), 0.001));
  }

  // (2) A crossing selection of about 100,000 entities with the select tool, deleted.
  const bitmap = host.querySelector<HTMLCanvasElement>('[data-role="drawing-bitmap"]')!;
  const { width: W, height: H } = fixture.drawing as unknown as { width: number; height: number };
  const area = { minX: 0.4 * W, minY: 0.3 * H, maxX: 0.86 * W, maxY: 0.74 * H };
  const section = () => host.querySelector('[data-role="select-section"]')!;
  const button = (label: string) => [...section().querySelectorAll('button')].find((b) => b.textContent?.includes(label))!;
  const redrawn = () => {
    let count = 0;
    const observer = new MutationObserver((records) => (count += records.length));
    observer.observe(bitmap, { attributes: true, attributeFilter: ['width', 'height'] });
    return { seen: () => count > 0, stop: () => observer.disconnect() };
  };
  const selectCrossing = async () => {
    const background = overlay.querySelector('[data-role="cad-background"]')!;
    const from = toScreen({ x: area.maxX, y: area.minY });
    const to = toScreen({ x: area.minX, y: area.maxY });
    pointer('pointerdown', background, from);
    pointer('pointermove', overlay, to);
    pointer('pointerup', overlay, to, { buttons: 0 });
    await until(host, () => !!host.querySelector('[data-role="entity-selection-count"]'), 'the entity selection');
    await frame();
    return Number(host.querySelector('[data-role="entity-selection-count"]')!.textContent!.replace(/\D/g, ''));
  };
  const deletedSet = () => entityIndexSetFromRanges((getDrawings().find((d) => d.id === DRAWING_ID)?.cadEdits as { deletedEntityRanges?: number[][] } | null)?.deletedEntityRanges ?? []);
  const deletedCount = () => deletedSet().size;
  const deletions: number[] = [];
  const redraws: number[] = [];
  const deleteRatios: number[] = [];
  let picked = 0;
  let deleted = 0;
  for (let round = 0; round < deleteRounds + 1; round += 1) {
    picked = await selectCrossing();
    progress(`crossing selection of ${picked} entities`);
    let watch = redrawn();
    let t0 = performance.now();
    button('Elimina').click();
    const deleteMs = (await presentedWhen(watch.seen, 'the bitmap redrawn without the deleted entities')) - t0;
    watch.stop();
    deleted = deletedCount();
    progress(`deleted in ${deleteMs.toFixed(0)} ms`);
    // The reference: the same region drawn once more into the same bitmap, the deletions left out.
    const region = { minX: parseFloat(bitmap.style.left), minY: parseFloat(bitmap.style.top), maxX: 0, maxY: 0, scale: 0 };
    region.maxX = region.minX + parseFloat(bitmap.style.width);
    region.maxY = region.minY + parseFloat(bitmap.style.height);
    region.scale = bitmap.width / (region.maxX - region.minX);
    const without = deletedSet();
    await frame();
    t0 = performance.now();
    bitmap.width = bitmap.width;
    renderEntitiesToCanvas(bitmap.getContext('2d')!, fixture.plan.entities, {
      region,
      bitmapWidth: bitmap.width,
      bitmapHeight: bitmap.height,
      layers: fixture.plan.layers,
      colorByLayer: false,
      defaultStrokeColor: '#0f172a',
      grid: fixture.plan.grid,
      deleted: without,
      selected: new Set(),
    });
    const redrawMs = (await presentedWhen(() => true, 'the plain redraw')) - t0;
    if (round > 0) {
      deletions.push(deleteMs);
      redraws.push(redrawMs);
      deleteRatios.push(deleteMs / Math.max(redrawMs, 0.001));
    }
    watch = redrawn();
    button('Annulla CAD').click();
    await presentedWhen(watch.seen, 'the bitmap redrawn with the entities back');
    watch.stop();
    if (deletedCount() !== 0) throw new Error('"↩ Annulla CAD" left entities deleted');
  }

  return {
    entities: fixture.plan.entities.length,
    items: itemCount,
    selected: selectedCount,
    buildMs,
    openMs,
    dragMoves: drag.length,
    dragMedianMs: median(drag),
    dragP95Ms: p95(drag),
    bareMoves: bare.length,
    bareMedianMs: median(bare),
    bareP95Ms: p95(bare),
    dragRatio: p95(drag) / Math.max(p95(bare), 0.001),
    dragRatioOfRounds: median(roundRatios),
    picked,
    deleted,
    deleteMs: median(deletions),
    redrawMs: median(redraws),
    deleteRatio: median(deletions) / Math.max(median(redraws), 0.001),
    deleteRatioOfRounds: median(deleteRatios),
  };
}

(globalThis as Record<string, unknown>).runCadEditBench = runCadEditBench;
