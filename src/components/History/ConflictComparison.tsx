// What differs between this device's copy of the project and the cloud's, shown inside the
// conflict dialogs before the user picks the copy to keep.
import { useEffect, useState } from 'react';
import { translate } from '../../i18n';
import { CloudError, loadCloudProject } from '../../storage/cloud';
import { ensureLifecycle } from './lifecycle';
import { RevisionDiffView } from './RevisionDiffView';
import { diffProjectSnapshots, type ProjectDiff } from './projectDiff';
import './history.css';

type Bundle = Readonly<Record<string, unknown>>;

/**
 * The engineering data alone, as the copy opens: the log and the revision list are not what the two
 * copies disagree on, and a cloud copy whose server row holds no phase yet opens with the phase
 * derived from its contents, which is what the open page shows too. Compared raw, that missing
 * phase read as a change of the project nobody made.
 */
const engineeringOf = (bundle: Bundle): Record<string, unknown> => {
  const { auditEvents: _log, revisions: _revisions, ...rest } = bundle;
  return { ...rest, lifecycle: ensureLifecycle(rest.lifecycle, rest) };
};

export async function compareLocalWithCloud(cloudProjectId: string, localBundle: Bundle | null): Promise<ProjectDiff> {
  if (!localBundle) throw new Error(translate('Confronto non riuscito.'));
  const cloud = await loadCloudProject(cloudProjectId);
  return diffProjectSnapshots(engineeringOf(cloud.bundle), engineeringOf(localBundle));
}

export interface ConflictComparisonProps {
  cloudProjectId: string | null;
  getBundle: () => Bundle | null;
  /** Changes with each new conflict, which clears a comparison already shown. */
  conflictKey: unknown;
}

export function ConflictComparison({ cloudProjectId, getBundle, conflictKey }: ConflictComparisonProps) {
  const [loading, setLoading] = useState(false);
  const [diff, setDiff] = useState<ProjectDiff | null>(null);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    setDiff(null);
    setError(null);
  }, [conflictKey]);
  if (!cloudProjectId) return null;
  const compare = async () => {
    setLoading(true);
    setError(null);
    try {
      setDiff(await compareLocalWithCloud(cloudProjectId, getBundle()));
    } catch (failure) {
      setDiff(null);
      setError(failure instanceof CloudError && failure.message ? failure.message : translate('Confronto non riuscito.'));
    } finally {
      setLoading(false);
    }
  };
  return (
    <div className="conflict-comparison">
      <button type="button" className="button button--secondary button--small" data-role="conflict-compare" disabled={loading} onClick={() => void compare()}>
        {loading ? translate('Confronto…') : translate('Confronta versione locale e cloud')}
      </button>
      {error && (
        <p className="history-error" role="alert">
          {error}
        </p>
      )}
      {diff && <RevisionDiffView title={translate('Questo dispositivo rispetto al cloud')} diff={diff} />}
    </div>
  );
}
