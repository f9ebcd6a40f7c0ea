// Every save, checkpoint and restore the backend took of the cloud project, newest first.
import { useCallback, useEffect, useState } from 'react';
import { currentLocale, translate } from '../../i18n';
import { useAuthOptional } from '../../storage/auth/AuthProvider';
import { useRealtimeStatus } from '../../storage/cloud';
import { listChangeEvents, type ChangeEvent, type PageCursor } from '../../storage/cloud/projectHistory';
import { changeEventLine, clientLabel, cloudActorLabel } from './historyModel';

const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);
const withoutYear = (iso: string) => {
  const ms = Date.parse(iso);
  return Number.isFinite(ms) ? new Intl.DateTimeFormat(currentLocale(), { day: '2-digit', month: 'short', hour: '2-digit', minute: '2-digit' }).format(ms) : '—';
};

export function ActivityTab({ cloudProjectId }: { cloudProjectId: string }) {
  const userId = useAuthOptional()?.user?.id ?? null;
  const { lastRemoteEvent } = useRealtimeStatus();
  const [events, setEvents] = useState<ChangeEvent[]>([]);
  const [cursor, setCursor] = useState<PageCursor | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [moreError, setMoreError] = useState<string | null>(null);
  const [loadingMore, setLoadingMore] = useState(false);

  const loadFirst = useCallback(async () => {
    try {
      const first = await listChangeEvents(cloudProjectId);
      setEvents(first.events);
      setCursor(first.nextCursor);
      setError(null);
    } catch (failure) {
      setEvents([]);
      setError(errorText(failure, translate('Impossibile caricare l’attività.')));
    }
  }, [cloudProjectId]);
  useEffect(() => {
    void loadFirst();
  }, [loadFirst]);

  const loadMore = async () => {
    if (!cursor) return;
    setLoadingMore(true);
    setMoreError(null);
    try {
      const next = await listChangeEvents(cloudProjectId, cursor);
      setEvents((shown) => [...shown, ...next.events]);
      setCursor(next.nextCursor);
    } catch {
      setMoreError(translate('Impossibile caricare altra attività.'));
    } finally {
      setLoadingMore(false);
    }
  };

  const remoteId = typeof lastRemoteEvent?.id === 'string' ? lastRemoteEvent.id : null;
  const newer = remoteId !== null && lastRemoteEvent?.project_id === cloudProjectId && !events.some((e) => e.id === remoteId);

  return (
    <div className="history-tab" data-role="activity-tab">
      {newer && (
        <button type="button" className="button button--secondary button--small" onClick={() => void loadFirst()}>
          {translate('Nuove attività disponibili — Aggiorna')}
        </button>
      )}
      {error ? (
        <p className="history-error" role="alert">
          {error}
        </p>
      ) : events.length === 0 ? (
        <p className="history-empty">{translate('Nessuna attività ancora.')}</p>
      ) : (
        <ul className="history-list">
          {events.map((event) => {
            const client = clientLabel(event.clientType);
            return (
              <li key={event.id} className="history-row" data-role="activity-row">
                <span className="history-row__summary">
                  <strong>
                    {cloudActorLabel(event.actorId, userId)}
                    {client ? ` · ${client}` : ''}
                  </strong>
                  <br />
                  <span className="history-muted">{changeEventLine(event)}</span>
                </span>
                <span className="history-row__time">{withoutYear(event.createdAt)}</span>
              </li>
            );
          })}
        </ul>
      )}
      {moreError && <p className="history-error">{moreError}</p>}
      {cursor && (
        <button type="button" className="button button--secondary button--small" disabled={loadingMore} onClick={() => void loadMore()}>
          {loadingMore ? translate('Caricamento…') : translate('Carica altri')}
        </button>
      )}
    </div>
  );
}
