// The project's stage, its latest revision and its recent activity, for consultation only.
import { translate } from '../../../i18n';
import { LIFECYCLE_LABELS, revisionLabel } from '../../../project/neighbours';
import { formatDateTime } from '../../../utils/dates';
import { LifecycleBadge } from '../../History/governanceUi';
import type { FieldContext } from '../fieldContext';
import { FieldCard, FieldEmpty, FieldList, FieldSection } from '../kit';
import { latestRevision } from './FieldHome';

export const FIELD_HISTORY_EVENTS = 30;

const dateText = (value: unknown): string => {
  const at = typeof value === 'string' ? Date.parse(value) : typeof value === 'number' ? value : NaN;
  return Number.isFinite(at) ? formatDateTime(at) : '';
};

const nameOf = (actor: unknown): string => {
  const name = actor && typeof actor === 'object' ? (actor as { name?: unknown }).name : typeof actor === 'string' ? actor : null;
  return typeof name === 'string' && name !== '' ? name : '—';
};

export function lifecycleSinceText(lifecycle: FieldContext['lifecycle']): string {
  if (lifecycle?.migrated) return translate('Assegnata automaticamente (progetto precedente)');
  const since = dateText(lifecycle?.since);
  if (since !== '') return translate('Dal {0} · {1}', [since, nameOf(lifecycle?.by)]);
  const state = (lifecycle?.state ?? 'draft') as keyof typeof LIFECYCLE_LABELS;
  return translate('{0} — fase iniziale', [LIFECYCLE_LABELS[state] ?? state]);
}

/** The newest events first; events keep the order they were logged in. */
export function recentEvents<T extends { id: string; [field: string]: unknown }>(events: ReadonlyArray<T>, limit = FIELD_HISTORY_EVENTS): T[] {
  const time = (e: T) => String(e.lastAt ?? e.at ?? '');
  return events
    .map((event, index) => ({ event, index }))
    .sort((a, b) => (time(a.event) < time(b.event) ? 1 : time(a.event) > time(b.event) ? -1 : b.index - a.index))
    .slice(0, limit)
    .map((x) => x.event);
}

export function FieldHistory({ context }: { context: FieldContext }) {
  const revision = latestRevision(context.revisions);
  const events = recentEvents(context.auditEvents);
  return (
    <div data-role="field-history">
      <FieldSection title={translate('Fase')}>
        <FieldCard>
          <LifecycleBadge state={context.lifecycle?.state ?? 'draft'} />
          <p className="commissioning-note">{lifecycleSinceText(context.lifecycle)}</p>
          <p>
            {translate('Ultima revisione:')} {revision ? `${revisionLabel(revision)} · ${dateText(revision.createdAt)}` : translate('nessuna')}
          </p>
        </FieldCard>
      </FieldSection>
      <FieldSection title={translate('Attività recente')} count={events.length}>
        <FieldList role="field-history-events">
          {events.length === 0 ? (
            <FieldEmpty>{translate('Nessuna attività registrata.')}</FieldEmpty>
          ) : (
            events.map((event) => {
              const count = typeof event.count === 'number' && event.count > 1 ? ` ×${event.count}` : '';
              return (
                <div key={event.id} className="field-row field-row--static" data-role="field-history-event">
                  <span className="field-row__text">
                    <span className="field-row__title">{`${String(event.summary ?? '')}${count}`}</span>
                    <span className="field-row__subtitle">{`${dateText(event.lastAt ?? event.at)} · ${nameOf(event.actor)}`}</span>
                  </span>
                </div>
              );
            })
          )}
        </FieldList>
      </FieldSection>
    </div>
  );
}
