// A value line with a "Copia" button that shows "✓" for a moment after a successful copy.
import { useEffect, useState } from 'react';
import { translate } from '../../../i18n';
import { copyToClipboard } from '../copyToClipboard';

export const COPIED_MARK_MS = 1200;

export function CopyLine({ label, value }: { label: string; value: string }) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MARK_MS);
    return () => clearTimeout(timer);
  }, [copied]);
  return (
    <div className="field-kv" data-role="copy-line">
      <span className="field-kv__label">{label}</span>
      <span className="field-kv__value field-mono">{value === '' ? '—' : value}</span>
      {value !== '' && (
        <button type="button" className="field-copy" aria-label={translate('Copia {0}', [label])} onClick={() => void copyToClipboard(value).then((ok) => ok && setCopied(true))}>
          {copied ? '✓' : translate('Copia')}
        </button>
      )}
    </div>
  );
}
