// What of the library waits for the user, read from its status: the count on the collapsed
// panel, the texts of each conflict and the rows each section lists.
import { translate } from '../../i18n';
import type { LibraryStatus } from '../../library';

export const ROW_LIMIT = 20;

export function unassignedGroups(status: LibraryStatus) {
  const staleDeleted = status.unassigned.filter((u) => u.flag?.staleDeleted);
  const pending = status.unassigned.filter((u) => !u.flag?.staleDeleted);
  return { pending, staleDeleted, assignable: pending.filter((u) => !u.flag?.differsFrom), differing: pending.filter((u) => u.flag?.differsFrom) };
}

/** Conflicts, failed entries, dropped images, a storage failure and, once synced, unassigned entries. */
export function itemsNeedingChoice(status: LibraryStatus): number {
  return (
    status.conflicts.length +
    status.failed.length +
    status.imagesDropped.length +
    (status.persistError ? 1 : 0) +
    (status.scopeSynced ? status.unassigned.length : 0)
  );
}

export function kindLabel(kind: string): string {
  switch (kind) {
    case 'custom_device':
      return translate('Dispositivo personalizzato');
    case 'device_type_override':
      return translate('Modifica a un dispositivo');
    case 'port_type_override':
      return translate('Tipo di segnale');
    case 'rack_accessory_type_override':
      return translate('Accessorio rack');
    case 'device_type_history':
      return translate('Cronologia versioni');
    default:
      return kind;
  }
}

export function conflictText(type: string): string {
  switch (type) {
    case 'edit_edit':
      return translate('Modificato qui e, in modo diverso, nel cloud.');
    case 'edit_vs_remote_delete':
      return translate('Modificato qui, ma nel cloud è stato eliminato o ripristinato all’originale.');
    case 'delete_vs_remote_edit':
      return translate('Ripristinato qui all’originale, ma nel cloud è stato modificato.');
    case 'create_create':
      return translate('Creato qui e, in modo diverso, anche nel cloud.');
    case 'recreate_vs_deleted':
      return translate('Questa versione era stata eliminata dal cloud: vuoi ripristinarla o lasciarla eliminata?');
    default:
      return translate('Versioni diverse.');
  }
}

/** The labels of the two choices: keep this device's version, or the cloud's. */
export function choiceLabels(type: string): { local: string; remote: string } {
  const deletedInCloud = type === 'edit_vs_remote_delete' || type === 'recreate_vs_deleted';
  let local = translate('Tieni la mia');
  if (deletedInCloud) local = translate('Ripristina la mia');
  else if (type === 'delete_vs_remote_edit') local = translate('Mantieni l’eliminazione');
  return { local, remote: deletedInCloud ? translate('Lascia eliminata') : translate('Usa quella del cloud') };
}
