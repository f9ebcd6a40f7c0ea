// A field whose text is committed only on leaving it or Enter; Escape leaves it without
// committing. The host decides what a text means: whatever it does not take is shown as the
// stored value again, so an invalid entry simply reverts.
import { useRef, useState, type InputHTMLAttributes, type KeyboardEvent } from 'react';

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'onKeyDown' | 'defaultValue'>;

export interface CommitInputProps extends InputProps {
  value: string;
  onCommit: (text: string) => void;
  multiline?: false;
}

function useCommittedText(value: string, onCommit: (text: string) => void) {
  // The text being typed, null while the field shows the stored value. Kept in a ref too, because
  // Escape blurs the field within the same event and the blur must see the field already reset.
  const [text, setText] = useState<string | null>(null);
  const typed = useRef<string | null>(null);
  const set = (next: string | null) => {
    typed.current = next;
    setText(next);
  };
  const commit = () => {
    const entered = typed.current;
    set(null);
    if (entered !== null && entered !== value) onCommit(entered);
  };
  const leaveOnEscape = (event: KeyboardEvent<HTMLInputElement | HTMLTextAreaElement>) => {
    if (event.key !== 'Escape') return false;
    event.stopPropagation();
    set(null);
    event.currentTarget.blur();
    return true;
  };
  return { shown: text ?? value, set, commit, leaveOnEscape };
}

export function CommitInput({ value, onCommit, ...rest }: CommitInputProps) {
  const field = useCommittedText(value, onCommit);
  return (
    <input
      {...rest}
      value={field.shown}
      onChange={(event) => field.set(event.target.value)}
      onBlur={field.commit}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          field.commit();
        } else {
          field.leaveOnEscape(event);
        }
      }}
    />
  );
}

/** The same for two-line texts (Enter makes a new line; the text commits on leaving). */
export function CommitTextArea({ value, onCommit, ...rest }: { value: string; onCommit: (text: string) => void; 'aria-label'?: string; className?: string; rows?: number; disabled?: boolean }) {
  const field = useCommittedText(value, onCommit);
  return (
    <textarea
      {...rest}
      value={field.shown}
      onChange={(event) => field.set(event.target.value)}
      onBlur={field.commit}
      onKeyDown={field.leaveOnEscape}
    />
  );
}
