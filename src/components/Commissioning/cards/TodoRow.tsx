// One item of work still to do: its kind, its title, what it misses and its state.
import { translate } from '../../../i18n';
import { StatusChip } from '../../Field/kit';
import { CABLE_WORK_STAGES, COMMISSIONING_STATE_LABELS, DEVICE_COMMISSIONING_STEPS, findOption } from '../options';
import type { TodoItem } from '../progress';

const STEP_LABELS = new Map<string, () => string>([...DEVICE_COMMISSIONING_STEPS, ...CABLE_WORK_STAGES].map((s) => [s.key, () => s.label]));

export function todoDetail(item: Pick<TodoItem, 'blocking' | 'missing'>): string {
  if (item.blocking) return translate('Issue bloccante aperta');
  if (item.missing.length === 0) return '';
  return translate('Manca: {0}', [item.missing.map((key) => STEP_LABELS.get(key)?.() ?? key).join(', ')]);
}

export function TodoRow({ item, onOpen }: { item: TodoItem; onOpen: (item: TodoItem) => void }) {
  const state = findOption(COMMISSIONING_STATE_LABELS, item.state);
  const detail = todoDetail(item);
  return (
    <button type="button" className="field-row todo-row" data-role="todo-row" data-type={item.type} data-id={item.id} onClick={() => onOpen(item)}>
      <span className="todo-row__tag">{item.type === 'device' ? translate('Disp.') : translate('Cavo')}</span>
      <span className="field-row__text">
        <span className={`field-row__title${item.type === 'connection' ? ' todo-row__code' : ''}`}>{item.title}</span>
        {detail !== '' && <span className="field-row__subtitle">{detail}</span>}
      </span>
      {item.blocking ? <StatusChip tone="warn" label={translate('Bloccato')} /> : <StatusChip tone={state.tone} label={state.label} />}
      <span className="field-row__chevron" aria-hidden>
        ›
      </span>
    </button>
  );
}
