// The versions of a library type, newest first: what each changed, who made it, and the way back
// to an older one.
import { useEffect, useState } from 'react';
import { currentLocale, translate } from '../../i18n';
import { libraryTransport } from '../../library/sync/librarySync';
import { restoreTypeVersion, useTypeHistory, type TypeHistoryEntry } from '../../library/typeHistory';
import { restoreVersionQuestion, typeVersionDiffText, type OpenProjectUse } from '../../typeEditor/typeHistoryTexts';
import { useConfirm } from '../confirm/ConfirmProvider';

export function TypeHistoryDiff({ previous, entry }: { previous: TypeHistoryEntry | null; entry: TypeHistoryEntry }) {
  const diff = typeVersionDiffText(previous?.snapshot ?? null, entry.snapshot);
  if (diff.kind !== 'changes') return <p className="muted">{diff.text}</p>;
  return (
    <div className="type-history__diff" data-role="type-history-diff">
      {diff.sections.map((section, i) => (
        <div key={i}>
          {section.title && <strong>{section.title}</strong>}
          <ul>
            {section.lines.map((line, j) => (
              <li key={j}>{line}</li>
            ))}
          </ul>
        </div>
      ))}
    </div>
  );
}

const versionDate = (iso: string): string => {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return iso;
  return new Intl.DateTimeFormat(currentLocale(), { day: '2-digit', month: '2-digit', year: '2-digit', hour: '2-digit', minute: '2-digit' }).format(date);
};

function useSignedInUserId(): string | null {
  const [userId, setUserId] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    libraryTransport()
      ?.currentUserId()
      .then((id) => live && setUserId(id))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);
  return userId;
}

export interface TypeHistoryPanelProps {
  typeId: string;
  isCustom: boolean;
  /** The open project's use of the type; absent outside a project. */
  project: OpenProjectUse | null;
  canonicalActionsLocked: boolean;
  onRestored?: () => void;
}

export function TypeHistoryPanel({ typeId, isCustom, project, canonicalActionsLocked, onRestored }: TypeHistoryPanelProps) {
  const history = useTypeHistory(typeId);
  const confirm = useConfirm();
  const userId = useSignedInUserId();
  const [open, setOpen] = useState<Record<string, { data: boolean }>>({});
  if (history.length === 0) return null;
  const latest = Math.max(...history.map((e) => e.version));
  const newestFirst = [...history].reverse();

  const restore = async (entry: TypeHistoryEntry) => {
    const question = restoreVersionQuestion(typeId, entry.version, entry.snapshot, project);
    if ((await confirm(question, { confirmLabel: translate('Ripristina') })) !== true) return;
    restoreTypeVersion(typeId, isCustom, entry.snapshot);
    onRestored?.();
  };

  return (
    <ol className="type-history" data-role="type-history">
      {newestFirst.map((entry) => {
        const current = entry.version === latest;
        const expanded = open[entry.id];
        const previous = history.filter((e) => e.version < entry.version).at(-1) ?? null;
        const author = entry.createdBy === null ? translate('Autore non disponibile') : translate('Autore: {0}', [entry.createdBy === userId ? translate('Tu') : translate('Collaboratore')]);
        return (
          <li key={entry.id} className="type-history__entry" data-version={entry.version}>
            <div className="type-history__head">
              <span>
                {translate('Versione')} {entry.version} {current ? translate('· Attuale') : `· ${versionDate(entry.createdAt)}`}
              </span>
              <button type="button" className="button button--small" onClick={() => setOpen(({ [entry.id]: _shown, ...others }) => (expanded ? others : { ...others, [entry.id]: { data: false } }))}>
                {expanded ? translate('Nascondi') : translate('Visualizza')}
              </button>
            </div>
            {expanded && (
              <div className="type-history__body">
                {current && <p className="muted">{versionDate(entry.createdAt)}</p>}
                <p className="muted">{author}</p>
                <TypeHistoryDiff previous={previous} entry={entry} />
                <button type="button" className="button button--small" onClick={() => setOpen((o) => ({ ...o, [entry.id]: { data: !expanded.data } }))}>
                  {expanded.data ? translate('Nascondi dati completi') : translate('Mostra dati completi')}
                </button>
                {expanded.data && <pre className="type-history__data">{JSON.stringify(entry.snapshot, null, 2)}</pre>}
                {!current && (
                  <button
                    type="button"
                    className="button button--small"
                    disabled={canonicalActionsLocked}
                    title={canonicalActionsLocked ? translate('Salva o annulla prima le modifiche in corso') : undefined}
                    onClick={() => void restore(entry)}
                  >
                    {translate('↺ Ripristina questa versione')}
                  </button>
                )}
              </div>
            )}
          </li>
        );
      })}
    </ol>
  );
}
