// Quick tooltips for the page's controls, for mouse and pen: the element's title moves aside (so
// the system's slower tooltip stays away) and a box with its text shows shortly after the pointer
// arrives. Touch gets none: there is no hover to end it.
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { placeTooltip } from './tooltipPlacement';

export const TOOLTIP_DELAY_MS = 150;
const PENDING = 'data-tooltip';

interface Shown {
  text: string;
  anchor: DOMRect;
}

export function TooltipLayer({ root }: { root: RefObject<HTMLElement | null> }) {
  const [shown, setShown] = useState<Shown | null>(null);
  const boxRef = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);

  useEffect(() => {
    const host = root.current;
    if (!host) return;
    let current: Element | null = null;
    let timer: ReturnType<typeof setTimeout> | null = null;

    const hide = () => {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      if (current) {
        const text = current.getAttribute(PENDING);
        // A title set again meanwhile is the newer one.
        if (text !== null && !current.hasAttribute('title')) current.setAttribute('title', text);
        current.removeAttribute(PENDING);
      }
      current = null;
      setShown(null);
    };

    const onOver = (event: PointerEvent) => {
      if (event.pointerType !== 'mouse' && event.pointerType !== 'pen') return;
      const target = event.target instanceof Element ? event.target.closest(`[title], [${PENDING}]`) : null;
      if (!target || !host.contains(target) || target === current) return;
      hide();
      const text = target.getAttribute('title') ?? target.getAttribute(PENDING) ?? '';
      if (!text) return;
      current = target;
      target.setAttribute(PENDING, text);
      target.removeAttribute('title');
      timer = setTimeout(() => {
        timer = null;
        if (current === target && target.isConnected) setShown({ text, anchor: target.getBoundingClientRect() });
      }, TOOLTIP_DELAY_MS);
    };
    const onOut = (event: PointerEvent) => {
      if (!current) return;
      const to = event.relatedTarget;
      if (to instanceof Node && current.contains(to)) return;
      hide();
    };

    host.addEventListener('pointerover', onOver);
    host.addEventListener('pointerout', onOut);
    window.addEventListener('pointerdown', hide, true);
    window.addEventListener('keydown', hide, true);
    window.addEventListener('scroll', hide, true);
    window.addEventListener('blur', hide);
    return () => {
      hide();
      host.removeEventListener('pointerover', onOver);
      host.removeEventListener('pointerout', onOut);
      window.removeEventListener('pointerdown', hide, true);
      window.removeEventListener('keydown', hide, true);
      window.removeEventListener('scroll', hide, true);
      window.removeEventListener('blur', hide);
    };
  }, [root]);

  // Placed once its own size is known.
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!shown || !box) {
      setPosition(null);
      return;
    }
    const size = box.getBoundingClientRect();
    setPosition(placeTooltip(shown.anchor, { width: size.width, height: size.height }, { width: window.innerWidth, height: window.innerHeight }));
  }, [shown]);

  if (!shown) return null;
  return (
    <div
      ref={boxRef}
      className="tooltip-layer"
      role="tooltip"
      data-role="tooltip"
      style={{ left: position?.left ?? 0, top: position?.top ?? 0, visibility: position ? 'visible' : 'hidden' }}
    >
      {shown.text}
    </div>
  );
}
