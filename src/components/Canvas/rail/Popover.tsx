// A panel opened from a rail button: fixed beside its anchor (to the start side) or below it, kept
// inside the window, placed again when the window is resized; Escape closes it, and so does a press
// outside both the anchor and the panel unless the host keeps it open (a panel used together with
// the canvas). The anchor's own button toggles it, so a press on the anchor is left to the button.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { createPortal } from 'react-dom';

export type PopoverPlacement = 'start' | 'below';

const WINDOW_MARGIN = 8;
const ANCHOR_GAP = 6;

export interface AnchorBox {
  top: number;
  bottom: number;
  left: number;
  right: number;
}

export interface PopoverPosition {
  top: number;
  /** Distance of the popover's right edge from the window's right edge. */
  right: number;
  maxHeight: number;
}

/** Where the popover goes for an anchor, its own height and the window size. */
export function popoverPosition(placement: PopoverPlacement, anchor: AnchorBox, popoverHeight: number, windowWidth: number, windowHeight: number): PopoverPosition {
  if (placement === 'start') {
    const lowest = windowHeight - popoverHeight - WINDOW_MARGIN;
    return {
      top: Math.max(WINDOW_MARGIN, Math.min(anchor.top, lowest)),
      right: windowWidth - (anchor.left - ANCHOR_GAP),
      maxHeight: windowHeight - 2 * WINDOW_MARGIN,
    };
  }
  const top = anchor.bottom + ANCHOR_GAP;
  return {
    top,
    right: Math.max(WINDOW_MARGIN, windowWidth - anchor.right),
    maxHeight: Math.max(0, windowHeight - WINDOW_MARGIN - top),
  };
}

export interface PopoverProps {
  anchor: HTMLElement | null;
  placement?: PopoverPlacement;
  onClose: () => void;
  /** False for a panel that stays open while the user works elsewhere. */
  closeOnOutsidePress?: boolean;
  className?: string;
  label?: string;
  role?: string;
  children: ReactNode;
}

export function Popover({ anchor, placement = 'start', onClose, closeOnOutsidePress = true, className, label, role = 'dialog', children }: PopoverProps) {
  const panel = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<PopoverPosition | null>(null);
  const close = useRef(onClose);
  close.current = onClose;

  const place = useCallback(() => {
    if (!anchor || !panel.current) return;
    const next = popoverPosition(placement, anchor.getBoundingClientRect(), panel.current.offsetHeight, window.innerWidth, window.innerHeight);
    setPosition((current) => (current && current.top === next.top && current.right === next.right && current.maxHeight === next.maxHeight ? current : next));
  }, [anchor, placement]);

  // Measured before the first paint, and again when the content changes its height.
  useLayoutEffect(place);
  useEffect(() => {
    window.addEventListener('resize', place);
    return () => window.removeEventListener('resize', place);
  }, [place]);

  useEffect(() => {
    // A confirmation asked from inside the panel answers its own Escape and presses.
    const confirming = () => document.querySelector('[role="alertdialog"]') !== null;
    // Escape closes the panel only: the canvas behind it keeps its selection.
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || confirming()) return;
      event.stopPropagation();
      close.current();
    };
    const onPress = (event: PointerEvent) => {
      const target = event.target as Node | null;
      if (!target || panel.current?.contains(target) || anchor?.contains(target) || confirming()) return;
      close.current();
    };
    document.addEventListener('keydown', onKey);
    if (closeOnOutsidePress) document.addEventListener('pointerdown', onPress, true);
    return () => {
      document.removeEventListener('keydown', onKey);
      document.removeEventListener('pointerdown', onPress, true);
    };
  }, [anchor, closeOnOutsidePress]);

  const style: CSSProperties = position
    ? { position: 'fixed', top: position.top, right: position.right, maxHeight: position.maxHeight, overflow: 'auto' }
    : { position: 'fixed', top: 0, right: 0, visibility: 'hidden' };
  return createPortal(
    <div ref={panel} className={className ? `menu popover ${className}` : 'menu popover'} style={style} role={role} aria-label={label} data-role="popover">
      {children}
    </div>,
    document.body,
  );
}
