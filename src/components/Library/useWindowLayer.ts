// A window over the page without a dialog library: opening it with a full page of cards is what
// users wait for, and a general dialog adds several passes over the whole page's styles (a
// stylesheet to lock scrolling, pointer events switched off on the body) to every opening.
import { useEffect, useRef, type RefObject } from 'react';

/**
 * While mounted: focus is in the window (and goes back where it was when the window goes away),
 * focus that leaves for the page behind comes back, and a press outside the window calls
 * `onOutside`. Layers opened later above the window, such as a question it asks, keep their
 * own focus and presses.
 */
export function useWindowLayer(windowRef: RefObject<HTMLElement | null>, onOutside: () => void): void {
  const outside = useRef(onOutside);
  outside.current = onOutside;

  useEffect(() => {
    const element = windowRef.current;
    if (!element) return;
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    element.focus({ preventScroll: true });

    const isAbove = (target: Node) => (element.compareDocumentPosition(target) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0 && !element.contains(target);
    const keepFocus = (event: FocusEvent) => {
      const target = event.target;
      if (!(target instanceof Node) || element.contains(target) || isAbove(target)) return;
      element.focus({ preventScroll: true });
    };
    const pressOutside = (event: PointerEvent) => {
      const target = event.target;
      if (!(target instanceof Node) || element.contains(target) || isAbove(target)) return;
      outside.current();
    };
    document.addEventListener('focusin', keepFocus);
    document.addEventListener('pointerdown', pressOutside);
    return () => {
      document.removeEventListener('focusin', keepFocus);
      document.removeEventListener('pointerdown', pressOutside);
      if (before?.isConnected) before.focus({ preventScroll: true });
    };
  }, [windowRef]);
}
