// The Cable Schedule as the workspace mounts it: "→ Apri in System Schematic" goes through the
// workspace's go-to, which selects the cable, widens the zone filter to show it and switches view.
// Print and PDF requests go to the open project's print request slots.
import { useGoTo } from '../GoTo/GoToProvider';
import { CableListPage } from './CableListPage';
import { usePrintRequestSlotsContext } from '../../print/engine/printRequestContext';

export function CableListView() {
  const goTo = useGoTo();
  const slots = usePrintRequestSlotsContext();
  return (
    <CableListPage
      onGoToSchema={(connectionId) => goTo?.showInSchematic({ type: 'connection', id: connectionId })}
      onRequestPrint={slots ? (request) => slots.setPrintRequest('cableList', { format: 'print', filename: '', options: request }) : undefined}
      onRequestPdf={slots ? (request) => slots.setPrintRequest('cableList', { format: 'pdf', filename: request.fileName ?? 'listato-cavi.pdf', options: request }) : undefined}
    />
  );
}
