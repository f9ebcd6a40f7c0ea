// The engineering comparison of two states, one group open at a time.
import { useState } from 'react';
import { translate } from '../../i18n';
import type { ProjectDiff, ProjectDiffGroupKey, ProjectDiffCounts } from './projectDiff';
import type { GoTarget } from './historyModel';

export interface RevisionDiffViewProps {
  title: string;
  diff: ProjectDiff;
  /** Whether an item can be followed, and following it; absent where nothing leads anywhere. */
  canGo?: (target: GoTarget) => boolean;
  onGo?: (target: GoTarget) => void;
}

const countsText = (counts: ProjectDiffCounts) => `+${counts.added} · −${counts.removed} · ~${counts.changed}`;

export function RevisionDiffView({ title, diff, canGo, onGo }: RevisionDiffViewProps) {
  const [open, setOpen] = useState<ProjectDiffGroupKey | null>(null);
  const { totals } = diff;
  const same = totals.added === 0 && totals.removed === 0 && totals.changed === 0;
  const goButton = (target: GoTarget) =>
    canGo?.(target) && onGo ? (
      <button type="button" className="button button--link history-go" onClick={() => onGo(target)}>
        {translate('Vai →')}
      </button>
    ) : null;
  return (
    <section className="revision-diff" data-role="revision-diff">
      <h3 className="revision-diff__title">
        {title}: {countsText(totals)}
      </h3>
      {same && <p className="history-muted">{translate('Nessuna differenza di ingegneria.')}</p>}
      {diff.groups
        .filter((group) => group.counts.added + group.counts.removed + group.counts.changed > 0)
        .map((group) => (
          <div key={group.key} className="revision-diff__group" data-group={group.key}>
            <button type="button" className="revision-diff__head" aria-expanded={open === group.key} onClick={() => setOpen(open === group.key ? null : group.key)}>
              <span>{group.label}</span>
              <span className="history-muted">{countsText(group.counts)}</span>
            </button>
            {open === group.key && (
              <ul className="revision-diff__items">
                {group.added.map((item) => (
                  <li key={`a${item.id}`} data-kind="added" title={translate('Aggiunti')}>
                    <span className="revision-diff__mark revision-diff__mark--added">+</span> {item.label}
                    {item.detail ? <span className="history-muted"> {item.detail}</span> : null}
                    {goButton({ type: item.targetType, id: item.id })}
                  </li>
                ))}
                {group.removed.map((item) => (
                  <li key={`r${item.id}`} data-kind="removed" title={translate('Rimossi')}>
                    <span className="revision-diff__mark revision-diff__mark--removed">−</span> {item.label}
                    {item.detail ? <span className="history-muted"> {item.detail}</span> : null}
                  </li>
                ))}
                {group.changed.map((item) => (
                  <li key={`c${item.id}`} data-kind="changed" title={translate('Modificati')}>
                    <span className="revision-diff__mark revision-diff__mark--changed">~</span> {item.label}
                    {goButton({ type: item.targetType, id: item.id })}
                    <ul className="revision-diff__fields">
                      {item.changes.map((change) => (
                        <li key={change.field}>
                          {change.label}: <s>{change.before}</s> → {change.after}
                        </li>
                      ))}
                    </ul>
                  </li>
                ))}
              </ul>
            )}
          </div>
        ))}
    </section>
  );
}
