// The composable code's elements, their separator, and a preview on sample values.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { CODE_TEMPLATE_SEPARATORS, CODE_TEMPLATE_TOKENS, previewCodeTemplate, TOKEN_LABELS, validateCodeTemplate, type TemplateToken } from '../../../project/cables/codes';
import { SEPARATOR_LABELS } from '../../../project/cables/statuses';
import type { CableCodeTemplate } from '../../../project/records';
import { swapWithNeighbour } from '../../../utils/listMoves';

const tokenLabel = (token: string) => {
  const label = token in TOKEN_LABELS ? translate(TOKEN_LABELS[token as TemplateToken]) : token;
  return token === 'N' ? `${label} ${translate('· numerazione automatica')}` : label;
};

/** The preview code, else the first validation error, else the first generation error. */
export function templatePreviewText(template: CableCodeTemplate): string {
  const check = validateCodeTemplate(template);
  if (!check.ok) return check.errors[0].message;
  const preview = previewCodeTemplate(template);
  return preview.ok ? preview.code : preview.errors[0].message;
}

export function CableCodeTemplateEditor({ template, onChange }: { template: CableCodeTemplate; onChange: (template: CableCodeTemplate) => void }) {
  const tokens = template.tokens;
  const unused = CODE_TEMPLATE_TOKENS.filter((t) => !tokens.includes(t));
  const [adding, setAdding] = useState('');
  const set = (next: string[]) => onChange({ ...template, tokens: next });
  const move = (i: number, d: -1 | 1) => set([...swapWithNeighbour(tokens, i, d)]);
  return (
    <div className="template-editor" data-role="template-editor">
      {tokens.length === 0 && <p className="muted">{translate('Aggiungi almeno un elemento.')}</p>}
      <ol className="template-editor__tokens">
        {tokens.map((token, i) => (
          <li key={token}>
            <span>{tokenLabel(token)}</span>
            <button type="button" className="button button--small button--quiet" aria-label={translate('Sposta su')} onClick={() => move(i, -1)}>↑</button>
            <button type="button" className="button button--small button--quiet" aria-label={translate('Sposta giù')} onClick={() => move(i, 1)}>↓</button>
            <button type="button" className="button button--small button--quiet" aria-label={translate('Rimuovi')} onClick={() => set(tokens.filter((t) => t !== token))}>✕</button>
          </li>
        ))}
      </ol>
      <div className="schedule-form__row">
        <select aria-label={translate('Aggiungi elemento…')} value={adding} disabled={unused.length === 0} onChange={(e) => setAdding(e.target.value)}>
          <option value="">{unused.length === 0 ? translate('Tutti gli elementi sono già usati') : translate('Aggiungi elemento…')}</option>
          {unused.map((t) => (
            <option key={t} value={t}>{tokenLabel(t)}</option>
          ))}
        </select>
        <button type="button" className="button button--small" disabled={adding === ''} onClick={() => { set([...tokens, adding]); setAdding(''); }}>
          {translate('+ Aggiungi')}
        </button>
      </div>
      <label className="field">
        <span className="field__label">{translate('Separatore')}</span>
        <select className="field__input" value={template.separator ?? '-'} onChange={(e) => onChange({ ...template, separator: e.target.value })}>
          {CODE_TEMPLATE_SEPARATORS.map((s) => (
            <option key={s} value={s}>{SEPARATOR_LABELS[s]}</option>
          ))}
        </select>
      </label>
      <p>
        <strong>{translate('Anteprima (valori di esempio)')}</strong> <code data-role="template-preview">{templatePreviewText(template)}</code>
      </p>
      <p className="muted">{translate('Tipo LAN · Zona partenza CTR · Dispositivo partenza CAM01 · Zona arrivo TEC · Dispositivo arrivo SW01')}</p>
    </div>
  );
}
