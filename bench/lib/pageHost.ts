// What a page benchmark sets up before it renders a view: pointer capture that tolerates the
// synthetic events the benchmark sends, and a host element the size of the window.

/** The events are synthetic, so there is no real pointer to capture: capturing one is allowed to fail. */
export function allowSyntheticPointerCapture(): void {
  const capture = Element.prototype.setPointerCapture;
  Element.prototype.setPointerCapture = function (id: number) {
    try {
      capture.call(this, id);
    } catch {
      // Nothing to capture.
    }
  };
}

/** A host of the window's size inside the page's root, to render the measured view into. */
export function windowSizedHost(display: 'block' | 'flex'): HTMLDivElement {
  const host = document.createElement('div');
  host.style.cssText = `width:${innerWidth}px;height:${innerHeight}px;display:${display};`;
  document.getElementById('root')!.append(host);
  return host;
}
