// The next object still to do in the working zone (or the project), other than the one shown.
import { translate } from '../../../i18n';
import { COMMISSIONING_STATE_LABELS, findOption } from '../../Commissioning/options';
import type { TodoItem } from '../../Commissioning/progress';
import type { ObjectRef } from '../../Commissioning/types';
import type { ZoneWork } from '../zoneWork';

export function nextTodo(work: Pick<ZoneWork, 'items'>, current: ObjectRef): TodoItem | null {
  return work.items.find((item) => !(item.type === current.type && item.id === current.id)) ?? null;
}

export function NextWork({ work, inZone, current, onGo }: { work: Pick<ZoneWork, 'items'>; inZone: boolean; current: ObjectRef; onGo: (item: TodoItem) => void }) {
  const next = nextTodo(work, current);
  if (!next) {
    return (
      <p className="field-next field-next--done" data-role="next-work">
        {`${translate("Nient'altro da fare")} ${inZone ? translate('in questa zona') : translate('nel progetto')}.`}
      </p>
    );
  }
  const state = next.blocking ? translate('bloccato') : findOption(COMMISSIONING_STATE_LABELS, next.state).label.toLowerCase();
  return (
    <button type="button" className="field-next" data-role="next-work" onClick={() => onGo(next)}>
      <span className="field-next__title">{inZone ? `${translate('Prossimo da fare')} ${translate('nella zona')}` : translate('Prossimo da fare')}</span>
      <span className="field-next__detail">{`${next.type === 'connection' ? `${translate('Cavo')} ` : ''}${next.title} · ${state}`}</span>
    </button>
  );
}
