// Tells the user which projects were left with edits that the last session may not have saved.
import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { dismissUncleanSession, listUncleanSessions, type UncleanSession } from '../sessionMarkers';
import { formatLocalDateTime } from './formatLocalTime';

interface Props {
  projects: ReadonlyArray<{ id: string; name: string }>;
  onOpenProject: (projectId: string) => void;
}

function describeSession(session: UncleanSession): string {
  const lastEdit = formatLocalDateTime(session.editedAt ?? session.beatAt);
  return session.savedAt !== null && session.savedAt !== undefined
    ? translate('Ultimo salvataggio locale: {0}; le modifiche successive (l’ultima alle {1}) potrebbero mancare.', [
        formatLocalDateTime(session.savedAt),
        lastEdit,
      ])
    : translate('Nessun salvataggio completato in quella sessione: le sue modifiche (l’ultima alle {0}) potrebbero mancare.', [
        lastEdit,
      ]);
}

export function UncleanSessionNotice({ projects, onOpenProject }: Props) {
  const [sessions, setSessions] = useState(() => listUncleanSessions());
  const names = new Map(projects.map((project) => [project.id, project.name]));
  const shown = sessions.filter((session) => names.has(session.projectId));
  if (shown.length === 0) return null;

  const dismiss = (id: string) => {
    dismissUncleanSession(id);
    setSessions((current) => current.filter((session) => session.id !== id));
  };

  return (
    <div role="status" className="unclean-session-notice">
      {shown.map((session) => (
        <div key={session.id} className="unclean-session-notice__item">
          <p>{translate('La sessione precedente di {0} non si è chiusa correttamente.', [names.get(session.projectId)])}</p>
          <p>{describeSession(session)}</p>
          <p>{translate('Il progetto si apre dall’ultimo salvataggio locale: controllalo.')}</p>
          <button
            type="button"
            className="button button--secondary button--small"
            onClick={() => {
              dismiss(session.id);
              onOpenProject(session.projectId);
            }}
          >
            {translate('Apri il progetto')}
          </button>
          <button type="button" className="button button--quiet button--small" onClick={() => dismiss(session.id)}>
            {translate('Ignora')}
          </button>
        </div>
      ))}
    </div>
  );
}
