// A password field with a button that shows or hides what was typed. Pressing the button does not
// take the focus away from the field.
import { useRef, useState, type InputHTMLAttributes } from 'react';
import { Eye, EyeOff } from 'lucide-react';
import { translate } from '../../../i18n';

export type PasswordInputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'type'>;

export function PasswordInput({ className, ...rest }: PasswordInputProps) {
  const [shown, setShown] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const label = shown ? translate('Nascondi password') : translate('Mostra password');
  return (
    <span className="password-input">
      <input {...rest} ref={input} type={shown ? 'text' : 'password'} className={className ?? 'field__input'} />
      <button
        type="button"
        className="button button--quiet button--icon password-input__toggle"
        aria-label={label}
        title={label}
        aria-pressed={shown}
        // A press that starts in the field's neighbour would blur the field: keep it focused.
        onMouseDown={(event) => document.activeElement === input.current && event.preventDefault()}
        onClick={() => setShown((value) => !value)}
      >
        {shown ? <EyeOff size={16} aria-hidden /> : <Eye size={16} aria-hidden />}
      </button>
    </span>
  );
}
