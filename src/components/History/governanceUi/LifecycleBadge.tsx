// The project's phase as a pill, one colour per phase; a phase this version does not know is
// shown as it is stored, in the colours of the first.
import { isLifecycleState, LIFECYCLE_LABELS } from '../../../project/neighbours';
import type { LifecycleState } from '../../../project/records';
import './governance.css';

export function LifecycleBadge({ state, title }: { state: unknown; title?: string }) {
  const known = isLifecycleState(state);
  const label = known ? LIFECYCLE_LABELS[state as LifecycleState] : String(state ?? '');
  return (
    <span className={`lifecycle-badge lifecycle-badge--${known ? String(state) : 'draft'}`} data-role="lifecycle-badge" data-state={String(state ?? '')} title={title}>
      {label}
    </span>
  );
}
