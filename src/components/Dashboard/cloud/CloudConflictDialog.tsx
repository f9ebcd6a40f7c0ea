// A save from the project list refused because the cloud moved on: keep the cloud side or the
// local one; the replaced side is kept as a recovery copy first.
import { translate } from '../../../i18n';
import { formatDateTime } from '../../../utils/dates';
import { DecisionDialog } from '../../confirm/DecisionDialog';
import type { SaveConflict } from './useCloudProjectActions';

export interface CloudConflictDialogProps {
  conflict: SaveConflict;
  busyAction: string | null;
  onKeepCloud: () => void;
  onKeepLocal: () => void;
  onCancel: () => void;
}

export function CloudConflictDialog({ conflict, busyAction, onKeepCloud, onKeepLocal, onCancel }: CloudConflictDialogProps) {
  const updated = conflict.currentUpdatedAt ? formatDateTime(Date.parse(conflict.currentUpdatedAt)) : '—';
  return (
    <DecisionDialog
      title={translate('Conflitto')}
      destructive
      role="dashboard-conflict"
      message={translate('Il progetto {0} è stato modificato da un altro client (revisione cloud {1}, aggiornato {2}). Scegli come procedere.', [
        `"${conflict.project.name}"`,
        String(conflict.currentRevision),
        updated,
      ])}
      busyAction={busyAction}
      actions={[
        { label: translate('Scarica versione cloud'), onSelect: onKeepCloud },
        { label: translate('Sovrascrivi cloud con la versione locale'), primary: true, onSelect: onKeepLocal },
      ]}
      onCancel={onCancel}
    />
  );
}
