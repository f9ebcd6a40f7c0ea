import { translate } from '../../i18n';
import { useGoTo } from './GoToProvider';
import { goToDestinations, GOTO_VIEW_LABELS, type GoToTarget } from './goToIndex';

/** The "Vai a" row of a properties panel: one button per other view that can show the target. */
export function GoToButtons({ target, currentView }: { target: GoToTarget | null; currentView: string }) {
  const goTo = useGoTo();
  if (!goTo || !target) return null;
  const destinations = goToDestinations(target, goTo.index).filter((view) => view !== currentView);
  if (destinations.length === 0) return null;
  return (
    <div className="goto-actions" data-role="goto-actions">
      <span>{translate('Vai a')}</span>
      {destinations.map((view) => (
        <button key={view} type="button" className="button" data-goto={view} onClick={() => goTo.reveal(target, view)}>
          {GOTO_VIEW_LABELS[view]}
        </button>
      ))}
    </div>
  );
}
