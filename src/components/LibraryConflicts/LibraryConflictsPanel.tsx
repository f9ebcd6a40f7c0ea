// The floating panel of the device library in the project workspace: what waits for the user's
// choice (conflicts with the cloud, entries of no known library, refused entries, dropped photos,
// a storage failure) and the last sync error. Hidden while nothing needs a choice.
import { useState, type ReactNode } from 'react';
import { translate, translatePlural } from '../../i18n';
import { isOrganizationScope } from '../../library/sync/entries';
import { librarySync, syncLibrary, useLibraryStatus } from '../../library';
import { choiceLabels, conflictText, itemsNeedingChoice, kindLabel, ROW_LIMIT, unassignedGroups } from './libraryChoices';
import './libraryConflicts.css';

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="library-choices__section">
      <h3 className="library-choices__title">{title}</h3>
      {children}
    </section>
  );
}

function Capped<T>({ items, render }: { items: ReadonlyArray<T>; render: (item: T) => ReactNode }) {
  const rest = items.length - ROW_LIMIT;
  return (
    <>
      <ul className="library-choices__rows">{items.slice(0, ROW_LIMIT).map(render)}</ul>
      {rest > 0 && <p className="library-choices__more">{translatePlural(rest, '…e un’altra.', '…e altre {n}.')}</p>}
    </>
  );
}

const Id = ({ id }: { id: string }) => <code className="library-choices__id">{id}</code>;

export function LibraryConflictsPanel() {
  const status = useLibraryStatus();
  const [open, setOpen] = useState(false);
  const count = itemsNeedingChoice(status);
  if (count === 0) return null;

  const { pending, staleDeleted, assignable, differing } = unassignedGroups(status);
  const hasScope = status.scope !== null;
  const libraryWord = isOrganizationScope(status.scope) ? translate('dell’organizzazione') : translate('personale');

  return (
    <div className="library-choices" data-role="library-conflicts">
      <button type="button" className="library-choices__toggle button button--amber" aria-expanded={open} onClick={() => setOpen((v) => !v)}>
        {translatePlural(count, 'Libreria dispositivi: {n} elemento richiede una scelta', 'Libreria dispositivi: {n} elementi richiedono una scelta')}
      </button>
      {open && (
        <div className="library-choices__body">
          {status.conflicts.length > 0 && (
            <Section title={translate('Conflitti con il cloud')}>
              <ul className="library-choices__rows">
                {status.conflicts.map((c) => {
                  const labels = choiceLabels(c.type);
                  return (
                    <li key={`${c.scope}|${c.kind}|${c.id}`} className="library-choices__row">
                      <span>{kindLabel(c.kind)}</span> <Id id={c.id} />
                      <p className="library-choices__note">{conflictText(c.type)}</p>
                      <button type="button" className="button button--small" onClick={() => librarySync.resolveConflict(c.kind, c.id, 'local', c.scope)}>
                        {labels.local}
                      </button>
                      <button type="button" className="button button--small" onClick={() => librarySync.resolveConflict(c.kind, c.id, 'remote', c.scope)}>
                        {labels.remote}
                      </button>
                    </li>
                  );
                })}
              </ul>
              <p className="library-choices__note">{translate('La versione che non scegli viene conservata in un archivio locale di questo dispositivo, non va persa.')}</p>
            </Section>
          )}
          {status.scopeSynced && pending.length > 0 && (
            <Section title={translate('Modifiche locali non assegnate ({0})', [pending.length])}>
              <p className="library-choices__note">
                {translate('Vengono da una versione precedente dell’app o da un backup e non si sa a quale libreria appartengano: restano visibili qui ma non vengono caricate finché non scegli.')}
              </p>
              <button type="button" className="button button--small" disabled={!hasScope || assignable.length === 0} onClick={() => librarySync.assignAllUnassigned()}>
                {translate('Assegna tutte alla libreria {0} ({1})', [libraryWord, assignable.length])}
              </button>
              {differing.length > 0 && <p className="library-choices__note">{translate('Quelle diverse da ciò che c’è nel cloud vanno assegnate una per una.')}</p>}
              <Capped
                items={pending}
                render={(u) => (
                  <li key={`${u.kind}|${u.id}`} className="library-choices__row">
                    <span>{kindLabel(u.kind)}</span> <Id id={u.id} />
                    {u.flag?.differsFrom && <span className="library-choices__differs"> {translate('· diversa dal cloud')}</span>}
                    <button type="button" className="button button--small" disabled={!hasScope} onClick={() => librarySync.assignUnassigned(u.kind, u.id)}>
                      {translate('Assegna')}
                    </button>
                    <button type="button" className="button button--small button--quiet" onClick={() => librarySync.discardUnassigned(u.kind, u.id)}>
                      {translate('Scarta')}
                    </button>
                  </li>
                )}
              />
            </Section>
          )}
          {status.scopeSynced && staleDeleted.length > 0 && (
            <Section title={translate('Eliminate dal cloud ({0})', [staleDeleted.length])}>
              <p className="library-choices__note">{translate('Il cloud ha rimosso esattamente queste versioni: sono nascoste e non verranno caricate di nuovo.')}</p>
              <Capped
                items={staleDeleted}
                render={(u) => (
                  <li key={`${u.kind}|${u.id}`} className="library-choices__row">
                    <Id id={u.id} />
                    <button type="button" className="button button--small button--quiet" onClick={() => librarySync.discardUnassigned(u.kind, u.id)}>
                      {translate('Scarta')}
                    </button>
                  </li>
                )}
              />
            </Section>
          )}
          {status.failed.length > 0 && (
            <Section title={translate('Non caricabili ({0})', [status.failed.length])}>
              <p className="library-choices__note">
                {translate('Il cloud rifiuta questi elementi (contengono qualcosa che non può essere salvato). Il resto viene sincronizzato normalmente.')}
              </p>
              <Capped
                items={status.failed}
                render={(f) => (
                  <li key={`${f.kind}|${f.id}`} className="library-choices__row">
                    <span>{kindLabel(f.kind)}</span> <Id id={f.id} />
                    <button type="button" className="button button--small button--quiet" onClick={() => librarySync.discardFailed(f.kind, f.id)}>
                      {translate('Scarta')}
                    </button>
                  </li>
                )}
              />
            </Section>
          )}
          {status.imagesDropped.length > 0 && (
            <Section title={translate('Immagini non salvate ({0})', [status.imagesDropped.length])}>
              <p className="library-choices__note">
                {translate(
                  'Il cloud non ha accettato l’immagine di questi elementi (non è più disponibile o appartiene a un’altra libreria). Gli elementi sono stati salvati senza immagine: caricala di nuovo dall’editor del prodotto.',
                )}
              </p>
              <Capped
                items={status.imagesDropped}
                render={(d) => (
                  <li key={`${d.kind}|${d.id}`} className="library-choices__row">
                    <span>{kindLabel(d.kind)}</span> <Id id={d.id} />
                  </li>
                )}
              />
              <button type="button" className="button button--small" onClick={() => librarySync.dismissImagesDropped()}>
                {translate('Ho capito')}
              </button>
            </Section>
          )}
          {status.persistError && (
            <p className="library-choices__warning" role="alert">
              {translate(
                'Questo browser non riesce a salvare la libreria in locale (spazio esaurito?): le modifiche recenti potrebbero non sopravvivere a un riavvio. Sono comunque caricate nel cloud se sei online.',
              )}
            </p>
          )}
          {status.lastError && (
            <p className="library-choices__warning">
              {translate('Ultima sincronizzazione non riuscita.')}{' '}
              <button type="button" className="button button--small" onClick={() => void syncLibrary()}>
                {translate('Riprova')}
              </button>
            </p>
          )}
        </div>
      )}
    </div>
  );
}
