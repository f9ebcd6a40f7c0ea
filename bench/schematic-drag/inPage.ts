// What runs inside the page: a pointer gesture on the real canvas, a step per animation frame,
// timed from the input event until state, style and layout are done. Self-contained.

export interface DragSpec {
  /** 'pan': middle button on the background; 'device': main button on the given device. */
  kind: 'pan' | 'device';
  deviceId?: string;
  steps: number;
  /** Devices toggled into the selection (Ctrl) before the drag, so that it moves them as a group. */
  groupIds?: string[];
}

export async function runDrag(spec: DragSpec): Promise<number[]> {
  const tick = () => new Promise<void>((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
  const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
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
  const target = spec.kind === 'device' ? body(spec.deviceId!) : canvas.querySelector('[data-role="canvas-bg"]')!;
  const rect = canvas.getBoundingClientRect();
  const from = spec.kind === 'device' ? centre(target) : { x: rect.left + 20, y: rect.top + 20 };
  pointer('pointerdown', target, from, { button: spec.kind === 'pan' ? 1 : 0, buttons: spec.kind === 'pan' ? 4 : 1 });
  await frame();
  const times: number[] = [];
  for (let i = 1; i <= spec.steps; i += 1) {
    const start = performance.now();
    pointer('pointermove', canvas, { x: from.x + i * 2, y: from.y + i }, { buttons: spec.kind === 'pan' ? 4 : 1 });
    await tick();
    void document.documentElement.offsetHeight;
    times.push(performance.now() - start);
    await frame();
  }
  pointer('pointerup', canvas, { x: from.x + spec.steps * 2, y: from.y + spec.steps }, { button: spec.kind === 'pan' ? 1 : 0 });
  await frame();
  await frame();
  return times;
}
