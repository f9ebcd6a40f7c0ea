// "Regole colore righe": the ordered colour rules; the first enabled rule from the top that
// matches a row colours it in the table, the prints and the Excel export.
import { translate, translateInContext } from '../../i18n';
import { addRowRule, moveRowRule, removeRowRule, RULE_COLORS, RULE_EFFECTS, RULE_FIELDS, ruleFieldByKey, updateRowRule, useRowRules, type RowRule, type RuleEffect } from './rowRules';
import { ScheduleDialog } from './ScheduleDialog';

function RuleEditorRow({ rule }: { rule: RowRule }) {
  const field = ruleFieldByKey(rule.field);
  const isSelect = !!field?.options;
  const patch = (p: Partial<RowRule>) => updateRowRule(rule.id, p);
  return (
    <div className="rule-row" data-role="rule-row">
      <input type="checkbox" title={translate('Regola attiva')} aria-label={translate('Regola attiva')} checked={rule.enabled} onChange={(e) => patch({ enabled: e.target.checked })} />
      <span>{translate('Se')}</span>
      <select
        aria-label={translateInContext('row-rule-field', 'Campo')}
        value={rule.field}
        onChange={(e) => {
          // A new field empties the value; a select field compares for equality.
          const next = ruleFieldByKey(e.target.value);
          patch({ field: e.target.value, value: '', ...(next?.options ? { operator: 'equals' } : {}) });
        }}
      >
        {RULE_FIELDS.map((f) => (
          <option key={f.key} value={f.key}>
            {f.label}
          </option>
        ))}
      </select>
      {isSelect ? (
        <>
          <span>{translate('è')}</span>
          <select aria-label={translate('Valore')} value={rule.value} onChange={(e) => patch({ value: e.target.value })}>
            <option value="">{translate('— seleziona —')}</option>
            {field!.options!.map((o) => (
              <option key={o.value} value={o.value}>
                {o.label}
              </option>
            ))}
          </select>
        </>
      ) : (
        <>
          <select aria-label={translate('Confronto')} value={rule.operator} onChange={(e) => patch({ operator: e.target.value === 'contains' ? 'contains' : 'equals' })}>
            <option value="equals">{translate('è uguale a')}</option>
            <option value="contains">{translate('contiene')}</option>
          </select>
          <input className="schedule-input" aria-label={translate('Valore')} placeholder={translate('valore...')} value={rule.value} onChange={(e) => patch({ value: e.target.value })} />
        </>
      )}
      <span>→</span>
      <select aria-label={translate('Effetto')} value={rule.effect} onChange={(e) => patch({ effect: e.target.value as RuleEffect })}>
        {RULE_EFFECTS.map((effect) => (
          <option key={effect.value} value={effect.value}>
            {effect.label}
          </option>
        ))}
      </select>
      <span className="rule-row__swatches">
        {RULE_COLORS.map((c) => (
          <button
            key={c.value}
            type="button"
            className={`rule-swatch${rule.color === c.value ? ' rule-swatch--chosen' : ''}`}
            style={{ background: c.value }}
            title={c.label}
            aria-label={c.label}
            aria-pressed={rule.color === c.value}
            onClick={() => patch({ color: c.value })}
          />
        ))}
      </span>
      <button type="button" className="button button--small button--quiet" title={translate('Sposta su (priorità maggiore)')} aria-label={translate('Sposta su (priorità maggiore)')} onClick={() => moveRowRule(rule.id, -1)}>
        ▲
      </button>
      <button type="button" className="button button--small button--quiet" title={translate('Sposta giù (priorità minore)')} aria-label={translate('Sposta giù (priorità minore)')} onClick={() => moveRowRule(rule.id, 1)}>
        ▼
      </button>
      <button type="button" className="button button--small button--quiet" title={translate('Elimina regola')} aria-label={translate('Elimina regola')} onClick={() => removeRowRule(rule.id)}>
        ✕
      </button>
    </div>
  );
}

export function RowRulesDialog({ onClose }: { onClose: () => void }) {
  const rules = useRowRules();
  return (
    <ScheduleDialog title={translate('Regole colore righe')} onClose={onClose} wide role="row-rules-dialog">
      <p className="muted">
        {translate('Le righe che soddisfano una regola sono evidenziate nella tabella, in stampa e PDF e nell’export Excel. Vince la prima regola attiva dall’alto.')}
      </p>
      {rules.length === 0 && <p>{translate('Nessuna regola definita.')}</p>}
      {rules.map((rule) => (
        <RuleEditorRow key={rule.id} rule={rule} />
      ))}
      <button type="button" className="button button--small" onClick={() => addRowRule()}>
        {translate('+ Nuova regola')}
      </button>
    </ScheduleDialog>
  );
}
