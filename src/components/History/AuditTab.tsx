// The activity log: this device's events and, for a cloud project, the server's, each marked with
// where it stands; filtered, newest first, 100 rows at a time.
import { useCallback, useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { sourceText, translate } from '../../i18n';
import { useProject } from '../../project/store';
import { useAuthOptional } from '../../storage/auth/AuthProvider';
import { auditEventFromServer, auditUploadEpoch, auditUploadState, fetchServerAuditEvents } from '../../storage/cloud/governance';
import { formatDateTime } from '../../utils/dates';
import { AUDIT_DOMAIN_LABELS, queryAuditEvents } from './auditLog';
import {
  AUDIT_ROWS_STEP,
  auditCountLine,
  authorChoices,
  dayBound,
  emptyLogText,
  mergeAuditEvents,
  PROVENANCE_LABELS,
  serverStatusLine,
  showMoreLabel,
  type GoTarget,
  type HistoryEvent,
} from './historyModel';

const ACTOR_HINTS: Readonly<Record<string, string>> = {
  user: sourceText('Utente autenticato'),
  system: sourceText('Evento di sistema'),
};

const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);
const stamp = (iso: string | undefined) => {
  const ms = iso ? Date.parse(iso) : NaN;
  return Number.isFinite(ms) ? formatDateTime(ms) : '—';
};

export interface AuditTabProps {
  cloudProjectId: string | null;
  canGo: (target: GoTarget) => boolean;
  onGo: (target: GoTarget) => void;
}

interface ServerPages {
  events: Record<string, unknown>[];
  nextBeforeSeq: number | null;
  error: string | null;
}

export function AuditTab({ cloudProjectId, canGo, onGo }: AuditTabProps) {
  const { auditEvents } = useProject();
  const userId = useAuthOptional()?.user?.id ?? null;
  const upload = useSyncExternalStore(auditUploadState.subscribe, auditUploadState.get, auditUploadState.get);
  const [server, setServer] = useState<ServerPages>({ events: [], nextBeforeSeq: null, error: null });
  const [loadingOlder, setLoadingOlder] = useState(false);
  const [query, setQuery] = useState('');
  const [domain, setDomain] = useState('');
  const [actorId, setActorId] = useState('');
  const [fromDay, setFromDay] = useState('');
  const [toDay, setToDay] = useState('');
  const [rows, setRows] = useState(AUDIT_ROWS_STEP);

  useEffect(() => {
    if (!cloudProjectId) return;
    let live = true;
    fetchServerAuditEvents(cloudProjectId).then(
      ({ events, nextBeforeSeq }) => live && setServer({ events: events.map(auditEventFromServer), nextBeforeSeq, error: null }),
      (error: unknown) => live && setServer((current) => ({ ...current, error: errorText(error, translate('Cronologia cloud non disponibile.')) })),
    );
    return () => {
      live = false;
    };
  }, [cloudProjectId, upload.lastFlushAt]);

  const loadOlder = useCallback(async () => {
    if (!cloudProjectId || server.nextBeforeSeq === null) return;
    setLoadingOlder(true);
    try {
      const page = await fetchServerAuditEvents(cloudProjectId, server.nextBeforeSeq);
      setServer((current) => ({ events: [...current.events, ...page.events.map(auditEventFromServer)], nextBeforeSeq: page.nextBeforeSeq, error: null }));
    } catch (error) {
      // The rows already shown stay; the status line says what went wrong.
      setServer((current) => ({ ...current, error: errorText(error, translate('Cronologia cloud non disponibile.')) }));
    } finally {
      setLoadingOlder(false);
    }
  }, [cloudProjectId, server.nextBeforeSeq]);

  const merged: HistoryEvent[] = useMemo(() => {
    if (!cloudProjectId) return (auditEvents ?? []) as HistoryEvent[];
    return mergeAuditEvents(auditEvents ?? [], server.events, { userId, epoch: auditUploadEpoch(cloudProjectId) });
  }, [auditEvents, server.events, cloudProjectId, userId]);

  const authors = useMemo(() => authorChoices(merged), [merged]);
  const shown = useMemo(
    () => queryAuditEvents(merged, { query, domain: domain || undefined, actorId: actorId || undefined, from: dayBound(fromDay, 'start'), to: dayBound(toDay, 'end') }) as HistoryEvent[],
    [merged, query, domain, actorId, fromDay, toDay],
  );
  useEffect(() => setRows(AUDIT_ROWS_STEP), [query, domain, actorId, fromDay, toDay]);
  const more = showMoreLabel(Math.min(rows, shown.length), shown.length);

  return (
    <div className="history-tab" data-role="audit-tab">
      <div className="history-filters">
        <input type="search" className="input" placeholder={translate('Cerca nella cronologia…')} aria-label={translate('Cerca nella cronologia…')} value={query} onChange={(e) => setQuery(e.target.value)} />
        <label className="field">
          <span>{translate('Ambito')}</span>
          <select className="input" value={domain} onChange={(e) => setDomain(e.target.value)}>
            <option value="">{translate('Tutti gli ambiti')}</option>
            {Object.entries(AUDIT_DOMAIN_LABELS).map(([key, label]) => (
              <option key={key} value={key}>
                {translate(label)}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>{translate('Autore')}</span>
          <select className="input" value={actorId} onChange={(e) => setActorId(e.target.value)}>
            <option value="">{translate('Tutti gli autori')}</option>
            {authors.map((author) => (
              <option key={author.key} value={author.key}>
                {author.name}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>{translate('dal')}</span>
          <input type="date" className="input" value={fromDay} onChange={(e) => setFromDay(e.target.value)} />
        </label>
        <label className="field">
          <span>{translate('al')}</span>
          <input type="date" className="input" value={toDay} onChange={(e) => setToDay(e.target.value)} />
        </label>
      </div>
      {cloudProjectId && (
        <p className="history-muted" data-role="server-status">
          {serverStatusLine(server.error, upload)}
        </p>
      )}
      <p className="history-muted" data-role="audit-count">
        {auditCountLine(shown.length, merged.length)}
      </p>
      {shown.length === 0 ? (
        <p className="history-empty">{emptyLogText(merged.length > 0)}</p>
      ) : (
        <ul className="history-list" data-role="audit-list">
          {shown.slice(0, rows).map((event) => (
            <AuditRow key={event.id} event={event} canGo={canGo} onGo={onGo} />
          ))}
        </ul>
      )}
      {more && (
        <button type="button" className="button button--secondary button--small" onClick={() => setRows((n) => n + AUDIT_ROWS_STEP)}>
          {more}
        </button>
      )}
      {cloudProjectId && server.nextBeforeSeq !== null && (
        <button type="button" className="button button--secondary button--small" disabled={loadingOlder} onClick={() => void loadOlder()}>
          {translate('Carica eventi più vecchi dal cloud')}
        </button>
      )}
    </div>
  );
}

function AuditRow({ event, canGo, onGo }: { event: HistoryEvent; canGo: (target: GoTarget) => boolean; onGo: (target: GoTarget) => void }) {
  const actor = (event.actor ?? {}) as { kind?: string; name?: string | null };
  const note = event.meta && typeof event.meta.note === 'string' && event.meta.note !== '' ? ` — “${event.meta.note}”` : '';
  const folded = typeof event.count === 'number' && event.count > 1 ? ` ×${event.count}` : '';
  const target = event.target ? { type: event.target.type, id: event.target.id } : null;
  return (
    <li className="history-row" data-role="audit-row" data-provenance={event.provenance}>
      <span className="history-row__time">{stamp(event.lastAt ?? event.at)}</span>
      <span className="history-row__domain">{translate(AUDIT_DOMAIN_LABELS[event.domain] ?? event.domain)}</span>
      <span className="history-row__summary">
        {event.summary}
        {folded}
        {note}
      </span>
      {event.provenance && <span className={`history-chip history-chip--${event.provenance}`}>{PROVENANCE_LABELS[event.provenance]}</span>}
      <span className="history-row__actor" title={translate(ACTOR_HINTS[actor.kind ?? ''] ?? 'Nessun utente autenticato (progetto locale)')}>
        {actor.name || '—'}
      </span>
      {target && canGo(target) && (
        <button type="button" className="button button--link history-go" onClick={() => onGo(target)}>
          {translate('Vai →')}
        </button>
      )}
    </li>
  );
}
