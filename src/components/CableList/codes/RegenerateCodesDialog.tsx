// "Rigenera sigle esistenti": what a renumbering plan would change; nothing is renamed unless
// every cable can be.
import { translate, translatePlural } from '../../../i18n';
import type { CableCodePlan } from '../../../project/cables/codes';
import { ScheduleDialog } from '../ScheduleDialog';

export function RegenerateCodesDialog({ plan, onApply, onClose }: { plan: CableCodePlan; onApply: (plan: CableCodePlan) => void; onClose: () => void }) {
  const rest = plan.changed - plan.examples.length;
  const firstMissing = plan.missing[0]?.errors[0]?.message;
  return (
    <ScheduleDialog title={translate('Rigenera sigle esistenti')} onClose={onClose} role="regenerate-dialog">
      <p>{translatePlural(plan.changed, '{n} cavo cambierebbe sigla.', '{n} cavi cambierebbero sigla.')}</p>
      <p>{translatePlural(plan.unchanged, '{n} resta invariato.', '{n} restano invariati.')}</p>
      {plan.examples.length > 0 && (
        <ul className="regenerate-examples">
          {plan.examples.map((e, i) => (
            <li key={i}>
              <code>{e.oldCode}</code> → <code>{e.newCode}</code>
            </li>
          ))}
        </ul>
      )}
      {rest > 0 && <p className="muted">{translatePlural(rest, '…e un altro.', '…e altri {n}.')}</p>}
      {plan.missing.length > 0 && (
        <p className="status-line status-line--error">
          {translatePlural(plan.missing.length, '{n} cavo non può essere rigenerato: dati mancanti.', '{n} cavi non possono essere rigenerati: dati mancanti.')}
          {firstMissing ? ` ${firstMissing}` : ''}
        </p>
      )}
      {plan.collisions.length > 0 && (
        <p className="status-line status-line--error">
          {translatePlural(plan.collisions.length, '{n} sigla duplicata.', '{n} sigle duplicate.')} {plan.collisions[0].message}
        </p>
      )}
      {!plan.ok && <p>{translate('Nessun cavo viene rinominato finché tutti possono esserlo. Correggi i dati o il formato, poi riprova.')}</p>}
      <div className="confirm-dialog__buttons">
        <button type="button" className="button button--secondary" onClick={onClose}>
          {translate('Annulla')}
        </button>
        <button type="button" className="button button--primary" disabled={!plan.ok || plan.changed === 0} onClick={() => onApply(plan)}>
          {translatePlural(plan.changed, 'Rigenera {n} sigla', 'Rigenera {n} sigle')}
        </button>
      </div>
    </ScheduleDialog>
  );
}
