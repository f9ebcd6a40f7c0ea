// A drag by a handle: the pointer is captured, each move reports how far it went sideways from
// where it was pressed, and the release (or a cancel) ends it.
import type { PointerEvent as ReactPointerEvent } from 'react';

export function followPointer(event: ReactPointerEvent<HTMLElement>, onMove: (dx: number) => void, onEnd?: () => void): void {
  event.preventDefault();
  event.stopPropagation();
  const startX = event.clientX;
  const handle = event.currentTarget;
  handle.setPointerCapture?.(event.pointerId);
  const move = (e: PointerEvent) => onMove(e.clientX - startX);
  const end = () => {
    handle.removeEventListener('pointermove', move);
    handle.removeEventListener('pointerup', end);
    handle.removeEventListener('pointercancel', end);
    onEnd?.();
  };
  handle.addEventListener('pointermove', move);
  handle.addEventListener('pointerup', end);
  handle.addEventListener('pointercancel', end);
}
