// Runs in the page: the I/O Mapping view on the seeded panels project, showing a 52-port switch.
// A port drag is started on it; each pointer move over another port is timed until that port
// shows its highlight, laid out; beside it, in the same rounds, the same pointer events moving
// the same dashed line through React, with no hit test and nothing else redrawn.
import { useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { FrontPanelPage } from '../../src/components/FrontPanel/FrontPanelPage';
import { setFrontPanelViewState } from '../../src/components/FrontPanel/viewState';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { ProjectProvider } from '../../src/project/store';
import { median } from '../lib/paired';
import { benchSwitchType, panelsProject } from './syntheticPanels';
import '../../src/App/theme.css';
import '../../src/components/ui.css';
import '../../src/print/print.css';
import { allowSyntheticPointerCapture, windowSizedHost } from '../lib/pageHost';

const SHOWN = 'sw-1';
const ORIGIN = 'lan-3';

const p95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)];
const centre = (element: Element) => {
  const r = element.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
};

/** Resolves once `done` holds, checked after each change of `target`'s attributes; fails after 5 s. */
function until(target: Element, done: () => boolean, what: string): Promise<void> {
  if (done()) return Promise.resolve();
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      observer.disconnect();
      reject(new Error(`waited in vain for ${what}`));
    }, 5000);
    const observer = new MutationObserver(() => {
      if (!done()) return;
      observer.disconnect();
      clearTimeout(timer);
      resolve();
    });
    observer.observe(target, { attributes: true, childList: true, subtree: true });
  });
}

function pointer(type: string, target: Element, at: { x: number; y: number }) {
  target.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, composed: true, button: 0, buttons: 1, pointerId: 1, pointerType: 'mouse', isPrimary: true, clientX: at.x, clientY: at.y }));
}

function LineOnly({ start }: { start: { x: number; y: number } }) {
  const [at, setAt] = useState(start);
  return (
    <div data-role="line-only" style={{ position: 'fixed', inset: 0, pointerEvents: 'none' }} onPointerMove={(e) => setAt({ x: e.clientX, y: e.clientY })}>
      <svg style={{ width: '100%', height: '100%' }} aria-hidden>
        <line x1={start.x} y1={start.y} x2={at.x} y2={at.y} stroke="#38bdf8" strokeWidth={2.5} strokeDasharray="6 4" opacity={0.8} />
      </svg>
    </div>
  );
}

export async function runPanelsDragBench(moves = 300) {
  setCustomDeviceTypes([benchSwitchType()]);
  const project = panelsProject();
  hydrateCatalogueStores({ zones: project.zones, floors: [], racks: project.racks, physicalCableTypes: [] });
  setFrontPanelViewState({ subView: 'panel', portLabelMode: 'name', selectedDeviceId: SHOWN });
  allowSyntheticPointerCapture();
  const host = windowSizedHost('flex');
  flushSync(() =>
    createRoot(host).render(
      <ThemeProvider>
        <ConfirmProvider>
          <ProjectProvider initialProject={{ devices: project.devices, connections: project.connections, kitInstances: [] }} initialCanEdit initialAccessRole="owner">
            <FrontPanelPage />
          </ProjectProvider>
        </ConfirmProvider>
      </ThemeProvider>,
    ),
  );
  const page = host.querySelector('[data-role="front-panel-page"]')!;
  const ports = [...host.querySelectorAll<HTMLElement>(`[data-role="port-panel"][data-device-id="${SHOWN}"] [data-role="port"]`)];
  if (ports.length !== 52) throw new Error(`the panel shows ${ports.length} ports, not 52`);
  const origin = ports.find((p) => p.dataset.portId === ORIGIN)!;
  const outside = ports.find((p) => {
    const r = p.getBoundingClientRect();
    return r.bottom > innerHeight || r.right > innerWidth;
  });
  if (outside) throw new Error(`port ${outside.dataset.portId} lies outside the window, where no pointer reaches it`);
  const targets = ports.filter((p) => p !== origin).map((element) => ({ element, at: centre(element.querySelector('.panel-port__swatch')!) }));

  pointer('pointerdown', origin.querySelector('.panel-port__swatch')!, centre(origin.querySelector('.panel-port__swatch')!));
  await until(page, () => !!page.querySelector('.front-panel-drag line'), 'the dashed line of the drag');

  // The reference: the same dashed line alone, moved by the same pointer events through React.
  const start = centre(origin);
  const lineHost = document.createElement('div');
  document.body.append(lineHost);
  flushSync(() => createRoot(lineHost).render(<LineOnly start={start} />));
  const lineTarget = lineHost.querySelector('[data-role="line-only"]')!;
  const line = lineHost.querySelector('line')!;

  const move = async (i: number): Promise<number> => {
    const { element, at } = targets[i % targets.length];
    const t0 = performance.now();
    pointer('pointermove', page, at);
    await until(element, () => element.dataset.ring === 'valid' || element.dataset.ring === 'invalid', `the highlight of port ${element.dataset.portId}`);
    element.getBoundingClientRect();
    getComputedStyle(element.querySelector('.panel-port__swatch')!).boxShadow;
    return performance.now() - t0;
  };
  const moveLine = async (i: number): Promise<number> => {
    const { at } = targets[i % targets.length];
    const t0 = performance.now();
    pointer('pointermove', lineTarget, at);
    await until(line, () => line.getAttribute('x2') === String(at.x), 'the moved line');
    line.getBoundingClientRect();
    return performance.now() - t0;
  };

  for (let i = 0; i < 20; i += 1) {
    await move(i);
    await moveLine(i);
  }
  const drag: number[] = [];
  const reference: number[] = [];
  const ratios: number[] = [];
  for (let i = 0; i < moves; i += 1) {
    const a = await move(i);
    const b = await moveLine(i);
    drag.push(a);
    reference.push(b);
    ratios.push(a / Math.max(b, 0.001));
  }
  pointer('pointercancel', page, targets[0].at);
  return {
    moves,
    portElements: host.querySelectorAll('[data-role="port"]').length,
    dragMs: median(drag),
    dragP95Ms: p95(drag),
    lineMs: median(reference),
    lineP95Ms: p95(reference),
    ratio: median(drag) / Math.max(median(reference), 0.001),
    ratioOfRounds: median(ratios),
  };
}

(globalThis as Record<string, unknown>).runPanelsDragBench = runPanelsDragBench;
