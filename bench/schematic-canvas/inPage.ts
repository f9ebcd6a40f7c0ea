// What runs inside the page: scripted pans and wheel sweeps, timed frame by frame, on the real
// canvas and on a blank canvas of the same size; and a first draw beside inserting its markup.
// Each function is handed to the page on its own, so it uses nothing outside itself.

export interface GestureSpec {
  /** 'canvas': the application's canvas; 'blank': an empty grid canvas laid over it. */
  target: 'canvas' | 'blank';
  kind: 'pan' | 'zoom';
  steps: number;
}

/**
 * Runs one gesture, a step per animation frame, and answers the work of every frame: from the
 * input event until the page's state, style and layout are up to date.
 */
export async function runGesture(spec: GestureSpec): Promise<{ times: number[]; settleMs: number | null }> {
  const tick = () => new Promise<void>((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
  const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
  const canvas = document.querySelector<HTMLElement>('[data-role="schematic-canvas"]')!;
  const rect = canvas.getBoundingClientRect();

  let blank: HTMLElement | null = null;
  if (spec.target === 'blank') {
    // The same size and grid, one world group moved by the same viewport arithmetic.
    blank = document.createElement('div');
    Object.assign(blank.style, { position: 'fixed', left: `${rect.left}px`, top: `${rect.top}px`, width: `${rect.width}px`, height: `${rect.height}px`, background: '#020617', zIndex: '5000' });
    blank.innerHTML =
      '<svg width="100%" height="100%"><defs><pattern id="bench-grid" width="32" height="32" patternUnits="userSpaceOnUse"><path d="M 32 0 L 0 0 0 32" fill="none" stroke="#1e293b" stroke-width="1"/></pattern></defs>' +
      '<g><rect x="-100000" y="-100000" width="200000" height="200000" fill="url(#bench-grid)"/></g></svg>' +
      '<div class="bench-map" style="position:absolute;left:12px;bottom:12px;width:200px;height:130px;background:#0f172a"></div>';
    document.body.appendChild(blank);
    const world = blank.querySelector('g')!;
    const startScale = Number(canvas.dataset.viewport!.split(',')[2]);
    const view = { x: 0, y: 0, scale: startScale };
    const apply = () => world.setAttribute('transform', `translate(${view.x} ${view.y}) scale(${view.scale})`);
    blank.querySelector('.bench-map')!.addEventListener('pointermove', (e) => {
      const event = e as PointerEvent;
      const wx = (event.offsetX - 100) * 20;
      const wy = (event.offsetY - 65) * 20;
      view.x = rect.width / 2 - wx * view.scale;
      view.y = rect.height / 2 - wy * view.scale;
      apply();
    });
    blank.addEventListener('wheel', (e) => {
      e.preventDefault();
      const event = e as WheelEvent;
      const factor = Math.exp((-Math.max(-100, Math.min(100, event.deltaY)) / 100) * Math.log(1.07));
      const scale = Math.min(2.5, Math.max(0.3, view.scale * factor));
      const px = event.clientX - rect.left;
      const py = event.clientY - rect.top;
      view.x = px - ((px - view.x) / view.scale) * scale;
      view.y = py - ((py - view.y) / view.scale) * scale;
      view.scale = scale;
      apply();
    }, { passive: false });
    apply();
  }

  const panTarget = blank ? blank.querySelector<Element>('.bench-map')! : canvas.querySelector<Element>('[data-role="minimap"] svg')!;
  const wheelTarget = blank ?? canvas;
  // The pan starts where the view is (the centre of the navigator's view rectangle) and moves the
  // view steadily, a tenth of a map pixel a frame: about 500 pixels a second at scale 1.
  const mapView = (blank ? panTarget : canvas.querySelector('[data-role="minimap"] svg rect')!).getBoundingClientRect();
  const from = { x: mapView.left + mapView.width / 2, y: mapView.top + mapView.height / 2 };
  if (spec.kind === 'pan') panTarget.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, clientX: from.x, clientY: from.y, pointerId: 1, isPrimary: true }));
  await frame();

  const times: number[] = [];
  let lastInput = 0;
  for (let i = 0; i < spec.steps; i += 1) {
    const start = performance.now();
    if (spec.kind === 'pan') {
      const x = from.x + i * 0.1;
      const y = from.y + i * 0.05;
      panTarget.dispatchEvent(new PointerEvent('pointermove', { bubbles: true, clientX: x, clientY: y, pointerId: 1, isPrimary: true }));
    } else {
      // Twelve notches in, twelve out, about the middle of the canvas.
      const deltaY = i % 24 < 12 ? -100 : 100;
      wheelTarget.dispatchEvent(new WheelEvent('wheel', { bubbles: true, cancelable: true, deltaY, deltaMode: 0, clientX: rect.left + rect.width / 2, clientY: rect.top + rect.height / 2 }));
    }
    lastInput = performance.now();
    await tick();
    void document.documentElement.offsetHeight;
    times.push(performance.now() - start);
    await frame();
  }
  if (spec.kind === 'pan') panTarget.dispatchEvent(new PointerEvent('pointerup', { bubbles: true, pointerId: 1 }));

  // Once the wheel rests the canvas draws again at the new scale: the time from the end of that
  // rest until the drawing is laid out.
  let settleMs: number | null = null;
  if (spec.kind === 'zoom' && !blank) {
    const group = canvas.querySelector('.schematic-canvas__world')!;
    const before = group.getAttribute('transform');
    const rest = lastInput + 150;
    while (group.getAttribute('transform') === before && performance.now() < rest + 2000) await tick();
    void document.documentElement.offsetHeight;
    if (group.getAttribute('transform') !== before) settleMs = performance.now() - rest;
  }
  blank?.remove();
  await frame();
  return { times, settleMs };
}

/**
 * Leaves the schematic for another view and comes back: the time until the canvas is drawn again,
 * then the time to insert the same markup into a fresh element of the page.
 */
export async function firstDrawBesideMarkup(labels: { away: string; back: string }): Promise<{ drawMs: number; markupMs: number; devices: number; cables: number }> {
  const tick = () => new Promise<void>((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
  const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
  const button = (name: string) => [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === name || b.title === name)!;
  button(labels.away).click();
  await tick();
  await frame();
  await frame();

  const start = performance.now();
  button(labels.back).click();
  let canvas: HTMLElement | null = null;
  for (let i = 0; i < 1000 && !canvas?.querySelector('[data-role="device-body"]'); i += 1) {
    await Promise.resolve();
    if (i % 50 === 49) await tick();
    canvas = document.querySelector<HTMLElement>('[data-role="schematic-canvas"]');
  }
  void document.documentElement.offsetHeight;
  const drawMs = performance.now() - start;
  const markup = canvas!.outerHTML;
  const devices = canvas!.querySelectorAll('[data-role="device-body"]').length;
  const cables = canvas!.querySelectorAll('.schematic-cable[data-role="cable"]').length;
  await frame();

  const host = document.createElement('div');
  Object.assign(host.style, { position: 'fixed', inset: '0', zIndex: '5000' });
  document.body.appendChild(host);
  const begin = performance.now();
  host.innerHTML = markup;
  void document.documentElement.offsetHeight;
  const markupMs = performance.now() - begin;
  await frame();
  host.remove();
  return { drawMs, markupMs, devices, cables };
}
