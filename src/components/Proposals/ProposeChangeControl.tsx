// In place of a field's selector, for someone who may only propose: the current value and a way
// to send a different one for approval.
import { useState } from 'react';
import { sourceText, translate } from '../../i18n';
import type { StatusOption } from '../../project/cables/statuses';
import { cloudErrorText } from '../Dashboard/cloud/useDashboardCloud';
import { ErrorLine } from '../Dashboard/StatusLine';

export interface ProposeChangeControlProps {
  label: string;
  value: string;
  options: ReadonlyArray<StatusOption>;
  onPropose: (value: string) => Promise<unknown>;
  disabled?: boolean;
}

/** The backend's own text of a failed proposal, else a general one. */
export const proposalFailureText = (failure: unknown): string => cloudErrorText(failure, sourceText('Invio proposta non riuscito.'));

export function ProposeChangeControl({ label, value, options, onPropose, disabled = false }: ProposeChangeControlProps) {
  const [open, setOpen] = useState(false);
  const [choice, setChoice] = useState(value);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const currentLabel = (options.find((o) => o.value === value) ?? options[0])?.label ?? value;

  const start = () => {
    setChoice(value);
    setError(null);
    setOpen(true);
  };
  const send = async () => {
    setSending(true);
    setError(null);
    try {
      await onPropose(choice);
      setOpen(false);
    } catch (failure) {
      setError(proposalFailureText(failure));
    } finally {
      setSending(false);
    }
  };

  return (
    <div className="field propose-control" data-role="propose-change">
      <span className="field__label">{label}</span>
      {open ? (
        <div className="propose-control__form">
          <select className="field__input" aria-label={label} value={choice} disabled={sending} onChange={(e) => setChoice(e.target.value)}>
            {options.map((o) => (
              <option key={o.value} value={o.value}>
                {o.label}
              </option>
            ))}
          </select>
          <div className="propose-control__buttons">
            <button type="button" className="button button--small button--primary" disabled={sending || choice === value} onClick={() => void send()}>
              {sending ? translate('Invio…') : translate('Invia proposta')}
            </button>
            <button type="button" className="button button--small button--quiet" disabled={sending} onClick={() => setOpen(false)}>
              {translate('Annulla')}
            </button>
          </div>
          <ErrorLine message={error} />
        </div>
      ) : (
        <div className="propose-control__current">
          <span>{currentLabel}</span>
          <button type="button" className="button button--small" disabled={disabled} onClick={start}>
            {translate('Proponi modifica')}
          </button>
        </div>
      )}
    </div>
  );
}
