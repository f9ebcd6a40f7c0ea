// Text and number fields of the Rack Layout that write at every keystroke. While one is focused it
// shows what is typed (a half-typed number is not replaced by its clamped value under the cursor);
// leaving it shows the stored value again. The focus-to-blur edit is one undo step.
import { useState, type InputHTMLAttributes } from 'react';
import { useFieldEditStep, type FieldEditSession } from './useFieldEditStep';

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onFocus' | 'onBlur' | 'type'>;

export interface RackEditFieldProps extends InputProps {
  /** The stored value, shown whenever the field is not being typed in. */
  value: string;
  session?: FieldEditSession;
  /** Each keystroke's text; what may not be stored (blank, out of range) is the writer's to refuse. */
  onText: (text: string) => void;
  type?: 'text' | 'number';
}

export function RackEditField({ value, session, onText, type = 'text', onKeyDown, ...rest }: RackEditFieldProps) {
  const [draft, setDraft] = useState<string | null>(null);
  const edit = useFieldEditStep(session);
  return (
    <input
      {...rest}
      type={type}
      value={draft ?? value}
      onFocus={() => {
        setDraft(value);
        edit.onFocus();
      }}
      onChange={(e) => {
        setDraft(e.target.value);
        onText(e.target.value);
      }}
      onBlur={() => {
        setDraft(null);
        edit.onBlur();
      }}
      onKeyDown={(e) => {
        if (e.key === 'Enter') e.currentTarget.blur();
        onKeyDown?.(e);
      }}
    />
  );
}
