// The inline field that names a project (or an organization), for creating one and for renaming one: Enter or the
// submit button confirms, Escape or the cancel button gives up.
import { useState, type FormEvent, type ReactNode } from 'react';
import { translate } from '../../i18n';

export interface ProjectNameFormProps {
  initialName: string;
  placeholder?: string;
  /** What the field names, for assistive technology; a project name unless told otherwise. */
  label?: string;
  submit: { label: ReactNode; title?: string; small?: boolean };
  cancel: { label: ReactNode; title?: string };
  disabled?: boolean;
  onSubmit: (name: string) => void;
  onCancel: () => void;
}

export function ProjectNameForm({ initialName, placeholder, label, submit, cancel, disabled, onSubmit, onCancel }: ProjectNameFormProps) {
  const [name, setName] = useState(initialName);
  const size = submit.small ? ' button--small' : '';
  return (
    <form
      className="inline-field"
      onSubmit={(event: FormEvent) => {
        event.preventDefault();
        onSubmit(name);
      }}
    >
      <input
        className="field__input"
        autoFocus
        value={name}
        placeholder={placeholder}
        aria-label={label ?? translate('Nome progetto...')}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => event.key === 'Escape' && onCancel()}
      />
      <button type="submit" className={`button button--primary${size}`} disabled={disabled} aria-label={submit.title} title={submit.title}>
        {submit.label}
      </button>
      <button type="button" className={`button button--quiet${size}`} onClick={onCancel} aria-label={cancel.title} title={cancel.title}>
        {cancel.label}
      </button>
    </form>
  );
}
