// "Vai →" beside a finding: offered only where some view of this project can show the object.
import { translate } from '../../i18n';
import { useGoTo } from '../GoTo/GoToProvider';
import { goToDestinations, type GoToTarget } from '../GoTo/goToIndex';

export function GoToLink({ target }: { target: { type: string; id: string } | null | undefined }) {
  const goTo = useGoTo();
  if (!goTo || !target) return null;
  const destinations = goToDestinations(target as GoToTarget, goTo.index);
  if (destinations.length === 0) return null;
  return (
    <button type="button" className="button button--link button--small" data-role="goto" onClick={() => goTo.reveal(target as GoToTarget, destinations[0])}>
      {translate('Vai →')}
    </button>
  );
}
