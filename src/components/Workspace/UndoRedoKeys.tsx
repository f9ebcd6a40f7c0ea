import { useEffect } from 'react';

// Input types a user types into; the browser gives them an undo of their own. A check box, a
// radio button, a slider or a colour picker has none, so the keys stay the project's there.
const TYPED_INPUT_TYPES = new Set(['text', 'search', 'url', 'tel', 'email', 'password', 'number']);

/** Whether the focused element keeps Ctrl+Z and Ctrl+Y for its own text. */
export function keepsOwnUndo(element: Element | null): boolean {
  if (element instanceof HTMLTextAreaElement) return true;
  if (element instanceof HTMLInputElement) return TYPED_INPUT_TYPES.has(element.type);
  if (!(element instanceof HTMLElement)) return false;
  return element.isContentEditable === true || element.closest('[contenteditable=""], [contenteditable="true"], [contenteditable="plaintext-only"]') !== null;
}

/**
 * Command or Control with Z undoes and with Y (or Shift+Z) redoes the project; a text field, a text
 * area and editable text keep their own undo, and open editors have theirs.
 */
export function UndoRedoKeys({ undo, redo, disabled = false }: { undo: () => void; redo: () => void; disabled?: boolean }) {
  useEffect(() => {
    if (disabled) return;
    const onKey = (event: KeyboardEvent) => {
      if (!(event.metaKey || event.ctrlKey)) return;
      const key = event.key.toLowerCase();
      if (key !== 'z' && key !== 'y') return;
      if (keepsOwnUndo(document.activeElement)) return;
      event.preventDefault();
      if (key === 'y' || event.shiftKey) redo();
      else undo();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [undo, redo, disabled]);
  return null;
}
