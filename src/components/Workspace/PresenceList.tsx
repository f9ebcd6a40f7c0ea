// Who else has the open cloud project open: a count, and on demand one line per session.
import { useState } from 'react';
import { Users } from 'lucide-react';
import { translate } from '../../i18n';
import { ACCESS_ROLE_LABELS, type PresenceRecord } from '../../storage/cloud';

const CLIENT_TYPE_LABELS: Readonly<Record<string, string>> = { web: 'Web', desktop: 'Desktop' };

export function presenceLine(session: PresenceRecord, userId: string | null): string {
  const who = session.userId === userId ? translate('Tu') : translate('Collaboratore');
  const client = CLIENT_TYPE_LABELS[session.clientType];
  const role = ACCESS_ROLE_LABELS[session.accessRole];
  return [who, client, role ? translate(role) : null].filter(Boolean).join(' · ');
}

export function PresenceList({ sessions, userId }: { sessions: ReadonlyArray<PresenceRecord>; userId: string | null }) {
  const [open, setOpen] = useState(false);
  if (sessions.length === 0) return null;
  const title = translate('{0} online', [String(sessions.length)]);
  return (
    <div className="presence-list" data-role="presence-list" data-count={sessions.length}>
      <button type="button" className="button button--quiet button--small" title={title} aria-expanded={open} onClick={() => setOpen((shown) => !shown)}>
        <Users size={14} aria-hidden />
        <span data-role="presence-count">{sessions.length}</span> online
      </button>
      {open && (
        <ul className="presence-list__sessions">
          {sessions.map((session) => (
            <li key={session.sessionInstanceId}>{presenceLine(session, userId)}</li>
          ))}
        </ul>
      )}
    </div>
  );
}
