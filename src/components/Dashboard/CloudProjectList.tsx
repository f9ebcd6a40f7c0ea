// The "Cloud" list: cloud projects of which this account has no linked local copy, to open,
// download or delete.
import { translate } from '../../i18n';
import { ACCESS_ROLE_LABELS, type CloudProjectSummary } from '../../storage/cloud';
import { formatDateTime } from '../../utils/dates';
import { cloudBusyId } from './cloud/useCloudProjectActions';

export interface CloudProjectListProps {
  rows: readonly CloudProjectSummary[];
  error: string;
  busyId: string | null;
  onOpen: (row: CloudProjectSummary) => void;
  onDownload: (row: CloudProjectSummary) => void;
  onDelete: (row: CloudProjectSummary) => void;
  onMove: (row: CloudProjectSummary) => void;
  userId: string;
}

function detailsOf(row: CloudProjectSummary): string {
  const tail = [row.organizationName, row.clientName, row.accessRole !== 'owner' ? translate(ACCESS_ROLE_LABELS[row.accessRole] ?? row.accessRole) : null];
  return tail.filter(Boolean).map((part) => ` · ${part}`).join('');
}

export function CloudProjectList({ rows, error, busyId, onOpen, onDownload, onDelete, onMove, userId }: CloudProjectListProps) {
  return (
    <div className="cloud-project-list" data-role="cloud-project-list">
      {error && (
        <p className="status-line status-line--error" role="alert">
          {error}
        </p>
      )}
      {rows.length === 0 && !error ? (
        <p className="muted">{translate('Nessun altro progetto cloud.')}</p>
      ) : (
        <ul className="project-list">
          {rows.map((row) => {
            const busy = busyId === cloudBusyId(row.id);
            const locked = busyId !== null;
            return (
              <li key={row.id} className="project-row" data-cloud-project-id={row.id} aria-busy={busy || undefined}>
                <div className="project-row__main">
                  <button type="button" className="project-row__name" disabled={busy} onClick={() => onOpen(row)}>
                    {row.name}
                  </button>
                  <span className="project-row__info">
                    {translate('Modificato {0}', [formatDateTime(Date.parse(row.updatedAt))])}
                    {detailsOf(row)}
                  </span>
                </div>
                <div className="project-row__actions">
                  <button type="button" className="button button--quiet button--small" disabled={locked} onClick={() => onOpen(row)}>
                    {translate('Apri')}
                  </button>
                  <button
                    type="button"
                    className="button button--quiet button--small"
                    disabled={locked}
                    title={translate('Scarica una copia locale senza aprirla ora')}
                    onClick={() => onDownload(row)}
                  >
                    {translate('Scarica localmente')}
                  </button>
                  {row.ownerId === userId && (
                    <button type="button" className="button button--quiet button--small" disabled={locked} onClick={() => onMove(row)}>
                      {translate('Sposta…')}
                    </button>
                  )}
                  {row.canDelete && (
                    <button type="button" className="button button--quiet button--small button--danger-text" disabled={locked} onClick={() => onDelete(row)}>
                      {translate('Elimina cloud')}
                    </button>
                  )}
                </div>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
