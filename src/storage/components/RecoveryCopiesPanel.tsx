// The current account's recovery copies, each restorable as a new project, exportable or removable.
import { useCallback, useEffect, useState } from 'react';
import { translate, translatePlural } from '../../i18n/translate';
import {
  RECOVERY_KIND_LABELS,
  deleteRecoveryCopy,
  getRecoveryCopyBundle,
  listRecoveryCopies,
  subscribeRecoveryCopies,
  type RecoveryCopySummary,
} from '../recoveryCopies';
import { createProject, prepareCopyForNewProject } from '../projectStore';
import { exportProjectBackup } from '../backup/exportBackup';
import { isRecord } from '../projectTypes';
import { formatLocalDateTime } from './formatLocalTime';

interface Props {
  onRestored: (projectId: string) => void;
  saveFile: (blob: Blob, fileName: string) => Promise<unknown> | void;
  confirm: (message: string) => Promise<boolean>;
}

const MEGABYTE = 1_048_576;

export function formatCopySize(characters: number): string {
  return characters > MEGABYTE
    ? translate('{0} MB', [(characters / MEGABYTE).toFixed(1)])
    : translate('{0} KB', [Math.max(1, Math.round(characters / 1024))]);
}

function copyLine(copy: RecoveryCopySummary): string {
  return translate('{0} · {1} · {2}, {3} · {4}', [
    translate(RECOVERY_KIND_LABELS[copy.kind] ?? copy.kind),
    formatLocalDateTime(copy.createdAt),
    translatePlural(copy.stats.devices, '{n} dispositivo', '{n} dispositivi'),
    translatePlural(copy.stats.connections, '{n} cavo', '{n} cavi'),
    formatCopySize(copy.sizeBytes),
  ]);
}

async function copyBundle(id: string): Promise<Record<string, unknown>> {
  const bundle = await getRecoveryCopyBundle(id);
  if (!isRecord(bundle)) throw new Error(translate('Operazione non riuscita.'));
  return bundle;
}

export function RecoveryCopiesPanel({ onRestored, saveFile, confirm }: Props) {
  const [copies, setCopies] = useState<RecoveryCopySummary[]>([]);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);

  const reload = useCallback(() => {
    listRecoveryCopies().then(setCopies, () => setCopies([]));
  }, []);
  useEffect(() => {
    reload();
    return subscribeRecoveryCopies(reload);
  }, [reload]);

  if (copies.length === 0) return null;

  const run = async (copy: RecoveryCopySummary, work: () => Promise<void>) => {
    setBusyId(copy.id);
    setError(null);
    try {
      await work();
    } catch (failure) {
      setError((failure instanceof Error && failure.message) || translate('Operazione non riuscita.'));
    } finally {
      setBusyId(null);
    }
  };

  const restore = (copy: RecoveryCopySummary) =>
    run(copy, async () => {
      const prepared = prepareCopyForNewProject(
        await copyBundle(copy.id),
        { projectId: copy.projectId ?? '', name: copy.projectName },
        '-rec',
      );
      const name = translate('{0} (recupero {1})', [copy.projectName, new Date().toISOString().slice(0, 10)]);
      onRestored(await createProject(name, prepared));
    });

  const backup = (copy: RecoveryCopySummary) =>
    run(copy, async () => {
      const result = await exportProjectBackup({
        projectId: copy.projectId ?? '',
        name: translate('{0} (recupero)', [copy.projectName]),
        bundle: await copyBundle(copy.id),
      });
      await saveFile(result.blob, result.fileName);
    });

  const remove = (copy: RecoveryCopySummary) =>
    run(copy, async () => {
      const message = translate('Eliminare la copia di recupero di "{0}"? Il suo contenuto non sarà più recuperabile.', [
        copy.projectName,
      ]);
      if (await confirm(message)) await deleteRecoveryCopy(copy.id);
    });

  return (
    <section className="recovery-copies">
      <h2>{translate('Copie di recupero')}</h2>
      <p>
        {translate(
          'Versioni conservate quando un conflitto è stato risolto sostituendo un lato. Restano qui finché non le elimini.',
        )}
      </p>
      {error && <p role="alert">{error}</p>}
      <ul>
        {copies.map((copy) => (
          <li key={copy.id}>
            <strong>{copy.projectName}</strong>
            <span>{copyLine(copy)}</span>
            <button type="button" className="button button--quiet button--small" disabled={busyId === copy.id} onClick={() => void restore(copy)}>
              {translate('Ripristina come nuovo progetto')}
            </button>
            <button type="button" className="button button--quiet button--small" disabled={busyId === copy.id} onClick={() => void backup(copy)}>
              {translate('Backup')}
            </button>
            <button type="button" className="button button--quiet button--small" disabled={busyId === copy.id} onClick={() => void remove(copy)}>
              {translate('Elimina copia')}
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
