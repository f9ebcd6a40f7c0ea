// A field whose text is committed only on leaving it or Enter; Escape leaves it without
// committing. The host decides what a text means: whatever it does not take is shown as the
// stored value again, so an invalid entry simply reverts.
import { useRef, useState, type InputHTMLAttributes } from 'react';

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'onKeyDown' | 'defaultValue'>;

export interface CommitInputProps extends InputProps {
  value: string;
  onCommit: (text: string) => void;
  multiline?: false;
}

export function CommitInput({ value, onCommit, ...rest }: CommitInputProps) {
  // The text being typed, null while the field shows the stored value. Kept in a ref too, because
  // Escape blurs the field within the same event and the blur must see the field already reset.
  const [text, setText] = useState<string | null>(null);
  const typed = useRef<string | null>(null);
  const set = (next: string | null) => {
    typed.current = next;
    setText(next);
  };
  return (
    <input
      {...rest}
      value={text ?? value}
      onChange={(event) => set(event.target.value)}
      onBlur={() => {
        const entered = typed.current;
        set(null);
        if (entered !== null && entered !== value) onCommit(entered);
      }}
      onKeyDown={(event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          const entered = typed.current;
          set(null);
          if (entered !== null && entered !== value) onCommit(entered);
        } else if (event.key === 'Escape') {
          event.stopPropagation();
          set(null);
          event.currentTarget.blur();
        }
      }}
    />
  );
}

/** The same for two-line texts (Enter makes a new line; the text commits on leaving). */
export function CommitTextArea({ value, onCommit, ...rest }: { value: string; onCommit: (text: string) => void; 'aria-label'?: string; className?: string; rows?: number; disabled?: boolean }) {
  const [text, setText] = useState<string | null>(null);
  const typed = useRef<string | null>(null);
  const set = (next: string | null) => {
    typed.current = next;
    setText(next);
  };
  return (
    <textarea
      {...rest}
      value={text ?? value}
      onChange={(event) => set(event.target.value)}
      onBlur={() => {
        const entered = typed.current;
        set(null);
        if (entered !== null && entered !== value) onCommit(entered);
      }}
      onKeyDown={(event) => {
        if (event.key === 'Escape') {
          event.stopPropagation();
          set(null);
          event.currentTarget.blur();
        }
      }}
    />
  );
}
