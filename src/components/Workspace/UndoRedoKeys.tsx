import { useEffect } from 'react';

const isTextField = (element: Element | null) => element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;

/**
 * Command or Control with Z undoes and with Y (or Shift+Z) redoes the project; inside a text field
 * the field keeps its own undo, and open editors have theirs.
 */
export function UndoRedoKeys({ undo, redo, disabled = false }: { undo: () => void; redo: () => void; disabled?: boolean }) {
  useEffect(() => {
    if (disabled) return;
    const onKey = (event: KeyboardEvent) => {
      if (!(event.metaKey || event.ctrlKey)) return;
      const key = event.key.toLowerCase();
      if (key !== 'z' && key !== 'y') return;
      if (isTextField(document.activeElement)) return;
      event.preventDefault();
      if (key === 'y' || event.shiftKey) redo();
      else undo();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [undo, redo, disabled]);
  return null;
}
