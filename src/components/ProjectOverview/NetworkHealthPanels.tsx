// The network's findings on the overview: its errors and warnings (the first 100, each with a
// go-to link) under a heading with the full counts, then the first 20 information lines.
import { translate, translatePlural } from '../../i18n';
import { useNetworkModel } from '../Network/useNetworkModel';
import { GoToLink } from './GoToLink';

const LISTED_PROBLEMS = 100;
const LISTED_INFO = 20;

export function NetworkHealthPanels({ onChangeView }: { onChangeView: (view: string) => void }) {
  const { health } = useNetworkModel();
  const { errors, warnings, info } = health;
  const listed = [...errors, ...warnings].slice(0, LISTED_PROBLEMS);
  const counts = [translatePlural(errors.length, '{n} errore', '{n} errori'), translatePlural(warnings.length, '{n} avviso', '{n} avvisi')].join(' · ');
  return (
    <>
      {listed.length > 0 && (
        <section className={`overview-panel overview-panel--${errors.length > 0 ? 'error' : 'warn'}`} data-role="health-panel" data-panel="network">
          <h3 className="overview-panel__heading">{translate('Rete: {0}', [counts])}</h3>
          <ul className="overview-panel__list">
            {listed.map((issue, i) => (
              <li key={`${issue.code}-${i}`}>
                {issue.message} <GoToLink target={issue.ref ? { type: issue.ref.type, id: issue.ref.id } : null} />
              </li>
            ))}
          </ul>
          <button type="button" className="button button--small" onClick={() => onChangeView('network')}>
            {translate('Apri Network / IP Plan')}
          </button>
        </section>
      )}
      {info.slice(0, LISTED_INFO).map((issue, i) => (
        <p key={`${issue.code}-${i}`} className="overview-line" data-role="network-info">
          {translate('Rete: {0}', [issue.message])}
        </p>
      ))}
    </>
  );
}
