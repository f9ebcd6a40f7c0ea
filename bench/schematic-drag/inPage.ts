// What runs inside the page: a pointer gesture on the real canvas, timed to the frame the browser
// presents. The pointer moves on at display rate whatever the page does: move k falls due k frame
// intervals after the first, and each animation frame sends the newest move that fell due (as the
// browser sends one coalesced pointer event per frame). Each frame notes which move its drawing
// shows (read in the frame's own callback, so it is what that frame paints) and when the frame
// was presented (a message posted from the frame callback arrives once the frame is painted).
// A move is timed from when it fell due to the first presented frame showing it or a later one;
// a move no frame ever showed is dropped. Self-contained.

export interface DragSpec {
  /** 'pan': middle button on the background; 'device': main button on the given device. */
  kind: 'pan' | 'device';
  deviceId?: string;
  steps: number;
  /** Devices toggled into the selection (Ctrl) before the drag, so that it moves them as a group. */
  groupIds?: string[];
}

export interface DragTimes {
  /** Per move, milliseconds from when it fell due to the presented frame showing it (or a later one). */
  times: number[];
  /** Moves that no presented frame showed. */
  dropped: number;
  frames: number;
}

export async function runDrag(spec: DragSpec): Promise<DragTimes> {
  const frame = () => new Promise<number>((resolve) => requestAnimationFrame((t) => resolve(t)));
  const canvas = document.querySelector<HTMLElement>('[data-role="schematic-canvas"]')!;
  const body = (id: string) => canvas.querySelector<SVGGraphicsElement>(`[data-role="device-body"][data-device-id="${id}"]`)!;
  const centre = (el: Element) => {
    const r = el.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  };
  const pointer = (type: string, target: Element, at: { x: number; y: number }, extra: PointerEventInit = {}) =>
    target.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, clientX: at.x, clientY: at.y, pointerId: 1, pointerType: 'mouse', isPrimary: true, ...extra }));

  for (const id of spec.groupIds ?? []) {
    const el = body(id);
    pointer('pointerdown', el, centre(el), { button: 0, buttons: 1, ctrlKey: true });
    pointer('pointerup', el, centre(el), { button: 0, ctrlKey: true });
    await frame();
  }
  const pan = spec.kind === 'pan';
  const target = pan ? canvas.querySelector('[data-role="canvas-bg"]')! : body(spec.deviceId!);
  const rect = canvas.getBoundingClientRect();
  const from = pan ? { x: rect.left + 20, y: rect.top + 20 } : centre(target);
  const at = (k: number) => ({ x: from.x + k * 2, y: from.y + k });
  const buttons = pan ? 4 : 1;

  // Which move the drawing shows: the viewport's offset for a pan, the dragged body's for a drag.
  const viewportX = () => Number((canvas.getAttribute('data-viewport') ?? '').split(/[ ,]/)[0]);
  const startX = pan ? viewportX() : centre(target).x;
  const shownMove = () => Math.round(((pan ? viewportX() : centre(body(spec.deviceId!)).x) - startX) / 2);

  // The display's frame interval, from a few idle frames.
  const stamps: number[] = [];
  for (let i = 0; i < 12; i += 1) stamps.push(await frame());
  const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
  const interval = gaps[Math.floor(gaps.length / 2)];

  pointer('pointerdown', target, from, { button: pan ? 1 : 0, buttons });
  const t0 = await frame();
  const dueAt = (k: number) => t0 + k * interval;
  const shownFirstAt: number[] = new Array(spec.steps + 1).fill(NaN);
  const exactlyShown = new Set<number>();
  let sent = 0;
  let frames = 0;
  const deadline = performance.now() + 60_000;
  await new Promise<void>((done) => {
    const onFrame = (time: number) => {
      frames += 1;
      const shown = Math.min(spec.steps, shownMove());
      // Posted now, the message is handled once this frame has been presented.
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        const presented = performance.now();
        if (shown > 0) exactlyShown.add(shown);
        for (let k = 1; k <= shown; k += 1) if (Number.isNaN(shownFirstAt[k])) shownFirstAt[k] = presented;
        if (shown >= spec.steps || presented > deadline) done();
      };
      channel.port2.postMessage(0);
      const due = Math.min(spec.steps, Math.floor((time - t0) / interval + 0.5));
      if (due > sent) {
        sent = due;
        pointer('pointermove', canvas, at(sent), { buttons });
      }
      if (shown < spec.steps && performance.now() <= deadline) requestAnimationFrame(onFrame);
    };
    requestAnimationFrame(onFrame);
  });
  pointer('pointerup', canvas, at(spec.steps), { button: pan ? 1 : 0 });
  await frame();
  await frame();
  const times: number[] = [];
  for (let k = 1; k <= spec.steps; k += 1) times.push(shownFirstAt[k] - dueAt(k));
  let dropped = 0;
  for (let k = 1; k <= spec.steps; k += 1) if (!exactlyShown.has(k)) dropped += 1;
  return { times, dropped, frames };
}
