// A text to copy: shown selectable and wrapped, with a button that copies it.
import { useState } from 'react';
import { translate } from '../../../i18n';

async function writeClipboard(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

export function CopyBlock({ title, text }: { title: string; text: string }) {
  const [copied, setCopied] = useState(false);
  return (
    <div className="agent-access__copy">
      <div className="agent-access__copy-head">
        <strong>{title}</strong>
        <button type="button" className="button button--secondary" onClick={() => void writeClipboard(text).then((ok) => ok && setCopied(true))}>
          {copied ? translate('Copiato') : translate('Copia')}
        </button>
      </div>
      <pre className="agent-access__copy-text">{text}</pre>
    </div>
  );
}
