// The Cable Schedule as the workspace mounts it: "→ Apri in System Schematic" goes through the
// workspace's go-to, which selects the cable, widens the zone filter to show it and switches view.
import { useGoTo } from '../GoTo/GoToProvider';
import { CableListPage } from './CableListPage';

export function CableListView() {
  const goTo = useGoTo();
  return <CableListPage onGoToSchema={(connectionId) => goTo?.showInSchematic({ type: 'connection', id: connectionId })} />;
}
