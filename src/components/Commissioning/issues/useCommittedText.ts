// A text field edited locally and committed when it is left, on Enter, or when the screen goes
// away first: an unmount fires no blur, and the typed text would otherwise be lost.
import { useEffect, useRef, useState } from 'react';

export function useCommittedText(stored: string, commit: (text: string) => void, { required = false } = {}) {
  const [draft, setDraft] = useState(stored);
  const editing = useRef(false);
  const latest = useRef({ draft, stored, commit, required });
  latest.current = { draft, stored, commit, required };

  useEffect(() => {
    if (!editing.current) setDraft(stored);
  }, [stored]);

  const finish = () => {
    const { draft: text, stored: current, commit: write, required: needed } = latest.current;
    editing.current = false;
    const trimmed = text.trim();
    if (needed && trimmed === '') {
      setDraft(current);
      return;
    }
    if (trimmed !== current.trim()) write(trimmed);
    else setDraft(current);
  };
  useEffect(
    () => () => {
      if (editing.current) finish();
    },
    // Runs once, on unmount; `finish` reads the latest values through the ref.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );
  return {
    draft,
    invalid: required && draft.trim() === '',
    change: (text: string) => {
      editing.current = true;
      setDraft(text);
    },
    finish,
  };
}
