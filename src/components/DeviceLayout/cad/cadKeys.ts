// The editor's keys on the Device Layout page. They are heard before every other listener (the
// project's undo keys included), and never while the focus is in a field, a choice or editable text.

import { useEffect, useRef } from 'react';
import type { CadEditController } from './useCadEditController';

export interface EntityKeyActions {
  /** Imported entities are selected: Delete and Escape are theirs. */
  hasEntitySelection: boolean;
  deleteEntities(): void;
  clearEntities(): void;
  /** The deletion history applies only to a plan with a geometry file and a non-empty list. */
  canUndoDeletion: boolean;
  canRedoDeletion: boolean;
  undoDeletion(): void;
  redoDeletion(): void;
}

export function isEditingTarget(element: Element | null): boolean {
  if (!(element instanceof HTMLElement)) return false;
  if (element instanceof HTMLInputElement && element.type !== 'checkbox' && element.type !== 'radio' && element.type !== 'button') return true;
  if (element instanceof HTMLTextAreaElement || element instanceof HTMLSelectElement) return true;
  return element.isContentEditable || element.closest('[contenteditable=""], [contenteditable="true"]') !== null;
}

/** What a key press does, or null when it is not the editor's. */
export function cadKeyAction(
  event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey'>,
  controller: Pick<CadEditController, 'selection' | 'hasClipboard' | 'items' | 'run' | 'selectAll' | 'clear'>,
  entities: EntityKeyActions,
): (() => void) | null {
  const mod = event.ctrlKey || event.metaKey;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const selected = controller.selection.length > 0;
  if (mod && key === 'z') {
    if (event.shiftKey) return entities.canRedoDeletion ? entities.redoDeletion : null;
    return entities.canUndoDeletion ? entities.undoDeletion : null;
  }
  if (mod && key === 'c') return selected ? () => controller.run({ op: 'copy' }) : null;
  if (mod && key === 'v') return controller.hasClipboard ? () => controller.run({ op: 'paste' }) : null;
  if (mod && key === 'd') return selected ? () => controller.run({ op: 'duplicate' }) : null;
  if (mod && key === 'a') return controller.items.length > 0 ? controller.selectAll : null;
  if (key === 'Delete' || key === 'Backspace') {
    if (entities.hasEntitySelection) return entities.deleteEntities;
    return selected ? () => controller.run({ op: 'delete' }) : null;
  }
  if (key === 'Escape') {
    if (entities.hasEntitySelection) return entities.clearEntities;
    return selected ? controller.clear : null;
  }
  const arrows: Record<string, [number, number]> = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  if (!mod && arrows[key] && selected) {
    const n = event.shiftKey ? 10 : 1;
    return () => controller.run({ op: 'nudge', dx: arrows[key][0] * n, dy: arrows[key][1] * n });
  }
  return null;
}

export function useCadKeys(enabled: boolean, controller: CadEditController, entities: EntityKeyActions): void {
  const latest = useRef({ controller, entities });
  latest.current = { controller, entities };
  useEffect(() => {
    if (!enabled) return;
    const onKey = (event: KeyboardEvent) => {
      if (isEditingTarget(document.activeElement)) return;
      const action = cadKeyAction(event, latest.current.controller, latest.current.entities);
      if (!action) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      action();
    };
    window.addEventListener('keydown', onKey, { capture: true });
    return () => window.removeEventListener('keydown', onKey, { capture: true });
  }, [enabled]);
}
