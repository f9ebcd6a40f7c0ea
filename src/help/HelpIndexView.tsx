// The whole help catalogue as closed groups, one per area, with the guide settings above it.
import { useEffect, useState, type ReactNode } from 'react';
import { currentLanguage, getLanguageInfo, textDirection, translate } from '../i18n';
import { loadHelpCatalogue, type HelpCatalogue, type HelpRequirement } from './catalogue';
import { HelpGuideSettings } from './guides/HelpGuideSettings';
import './help.css';

type Result = { attempt: number; status: 'ready'; catalogue: HelpCatalogue } | { attempt: number; status: 'error' };

/** Only three requirements are worth a badge; the others are met by nearly every reader. */
export function requirementBadge(tag: HelpRequirement): string | null {
  if (tag === 'desktop') return translate('Solo app desktop');
  if (tag === 'cloud-project') return translate('Solo progetti cloud');
  if (tag === 'organization') return translate('Solo organizzazioni');
  return null;
}

function Badges({ tags }: { tags: readonly HelpRequirement[] }) {
  const badges = tags.map(requirementBadge).filter((badge): badge is string => badge !== null);
  return (
    <>
      {badges.map((badge) => (
        <span key={badge} className="badge" data-role="help-badge">
          {badge}
        </span>
      ))}
    </>
  );
}

export function HelpIndexView() {
  const [attempt, setAttempt] = useState(0);
  const [result, setResult] = useState<Result | null>(null);

  useEffect(() => {
    let live = true;
    loadHelpCatalogue(currentLanguage()).then(
      (catalogue) => live && setResult({ attempt, status: 'ready', catalogue }),
      () => live && setResult({ attempt, status: 'error' }),
    );
    return () => {
      live = false;
    };
  }, [attempt]);

  const shown = result && result.attempt === attempt ? result : null;
  const retry = (
    <button type="button" className="button button--small" onClick={() => setAttempt((n) => n + 1)}>
      {translate('Riprova')}
    </button>
  );
  const loadError = <p role="alert">{translate('Impossibile caricare le funzioni di Quorl.')}</p>;

  return (
    <section className="help-index" data-role="help-index" aria-labelledby="help-index-title">
      <h2 id="help-index-title">{translate('Funzioni di Quorl')}</h2>
      <p className="muted">{translate('Cosa puoi fare in Quorl e dove trovarlo. Apri un gruppo per leggerne le funzioni.')}</p>
      <HelpGuideSettings />
      {!shown && <p>{translate('Caricamento…')}</p>}
      {shown?.status === 'error' && (
        <div>
          {loadError}
          {retry}
        </div>
      )}
      {shown?.status === 'ready' && <CatalogueList catalogue={shown.catalogue} failure={shown.catalogue.failedAreas.length > 0 ? <div>{loadError}{retry}</div> : null} />}
    </section>
  );
}

function CatalogueList({ catalogue, failure }: { catalogue: HelpCatalogue; failure: ReactNode }) {
  return (
    <>
      {failure}
      {catalogue.fallbackLanguages.length > 0 && (
        <p className="muted" role="note">
          {translate('Questa guida non è ancora disponibile nella tua lingua: la leggi in {0}.', [catalogue.fallbackLanguages.map((id) => getLanguageInfo(id).label).join(', ')])}
        </p>
      )}
      {catalogue.areas.map((area) => {
        const marks = { lang: area.language, dir: textDirection(area.language) };
        return (
          <details key={area.id} className="help-index__area" data-role="help-area" data-area={area.id}>
            <summary>
              <span {...marks}>{area.title}</span> <Badges tags={area.requires} />
            </summary>
            <p {...marks}>{area.intro}</p>
            <ul className="help-index__features">
              {area.features.map((feature) => (
                <li key={feature.id} data-role="help-feature" data-feature={feature.id}>
                  <h3>
                    <span {...marks}>{feature.title}</span> <Badges tags={feature.requires.filter((tag) => !area.requires.includes(tag))} />
                  </h3>
                  <p className="muted" {...marks}>
                    {feature.where}
                  </p>
                  <p {...marks}>{feature.text}</p>
                </li>
              ))}
            </ul>
          </details>
        );
      })}
    </>
  );
}
