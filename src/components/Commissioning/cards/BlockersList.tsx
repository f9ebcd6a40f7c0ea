// What stops a device from being commissioned or a cable from being verified, one line each; a
// blocker that names a cable or an issue opens it.
import { LinkButton } from '../../Field/kit';
import type { Blocker, ObjectRef } from '../types';

export function BlockersList({ blockers, onOpenRef }: { blockers: ReadonlyArray<Blocker>; onOpenRef: (ref: ObjectRef) => void }) {
  if (blockers.length === 0) return null;
  return (
    <ul className="blockers" role="alert" data-role="blockers">
      {blockers.map((b, i) => (
        <li key={`${b.code}-${i}`} data-code={b.code}>
          {b.ref ? <LinkButton onClick={() => onOpenRef(b.ref!)}>{b.message}</LinkButton> : b.message}
        </li>
      ))}
    </ul>
  );
}
