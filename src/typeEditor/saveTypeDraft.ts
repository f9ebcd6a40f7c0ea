// Writing a type page's draft into the shared library. The live type may have changed since the
// draft began (another window, a colleague through sync): ports are merged three ways, prepared
// copies are checked against their source again, and what the library holds afterwards is read
// back, so a save is reported only when the values really are there.
import { translate } from '../i18n';
import { getLiveDeviceType, isBaseType } from '../library/deviceTypes';
import { librarySync, libraryStatus } from '../library/sync/librarySync';
import { flushTypeHistory, saveCustomType, saveTypeOverride } from '../library/typeHistory';
import type { DeviceType, Port } from '../library/types';
import { canonicalEqual } from '../storage/canonicalJson';
import { mergePortsThreeWay } from './portMerge';
import { checkCopyIntent, type CopyIntent } from './typeCopy';

/** What the save needs of the library; the running program's is `liveTypeLibrary`. */
export interface TypeLibrary {
  live(id: string): DeviceType | null;
  isCustom(id: string): boolean;
  scope(): string | null;
  persistError(): { at: number; message: string } | null;
  saveCustomType(type: DeviceType): void;
  saveTypeOverride(id: string, patch: Partial<DeviceType>): void;
  recordPendingVersion(id: string): void;
  /** Resolves once the writes so far reached the device; false when storing them failed. */
  whenPersisted(): Promise<boolean>;
}

export const liveTypeLibrary: TypeLibrary = {
  live: getLiveDeviceType,
  isCustom: (id) => !isBaseType(id),
  scope: () => librarySync.getScope(),
  persistError: () => libraryStatus().persistError ?? null,
  saveCustomType,
  saveTypeOverride,
  recordPendingVersion: flushTypeHistory,
  whenPersisted: () => librarySync.whenPersisted(),
};

export type SaveTypeDraftResult = { ok: true } | { ok: false; message: string; copyStale?: true };

export interface SaveTypeDraftOptions {
  copyIntents?: ReadonlyArray<CopyIntent>;
  portsBase?: ReadonlyArray<Port> | null;
}

export async function saveDeviceTypeDraft(
  typeId: string,
  changes: Readonly<Record<string, unknown>>,
  { copyIntents = [], portsBase = null }: SaveTypeDraftOptions,
  library: TypeLibrary = liveTypeLibrary,
): Promise<SaveTypeDraftResult> {
  const live = library.live(typeId);
  if (!live || live.unresolved) return { ok: false, message: translate('Tipo dispositivo non trovato in questa libreria.') };

  const scope = library.scope();
  for (const intent of copyIntents) {
    if (!checkCopyIntent(intent, { scope, live: library.live }).ok) {
      return {
        ok: false,
        copyStale: true,
        message: translate('La copia da altro prodotto non è più aggiornata (la libreria o il prodotto di origine sono cambiati): controlla i valori nella bozza e premi Salva di nuovo per confermarli.'),
      };
    }
  }

  const written: Record<string, unknown> = { ...changes };
  if (portsBase && 'ports' in changes) {
    const merged = mergePortsThreeWay(portsBase, changes.ports, live.ports);
    if ('conflict' in merged) {
      return {
        ok: false,
        message: translate('Le porte di questo prodotto sono state modificate altrove in modo incompatibile con la bozza (porta {0}): annulla le modifiche e riprova.', [merged.conflict]),
      };
    }
    written.ports = merged.ports;
  }

  const errorBefore = library.persistError();
  if (library.isCustom(typeId)) library.saveCustomType({ ...live, ...written, id: typeId } as DeviceType);
  else library.saveTypeOverride(typeId, written as Partial<DeviceType>);
  library.recordPendingVersion(typeId);

  // The library stores behind the page: a save counts once the device really holds it. A failure
  // that was already there before this write and is still there means this write was not kept
  // either, so it is reported too rather than called a success.
  const kept = await library.whenPersisted();
  const errorAfter = library.persistError();
  const newError = !!errorAfter && (!errorBefore || errorAfter.at !== errorBefore.at || errorAfter.message !== errorBefore.message);
  if (errorAfter && (newError || !kept)) {
    return { ok: false, message: translate('Salvataggio non riuscito: {0}', [errorAfter.message]) };
  }

  const stored = library.live(typeId) as unknown as Record<string, unknown> | null;
  const accepted = !!stored && Object.keys(written).every((field) => canonicalEqual(stored[field] ?? null, written[field] ?? null));
  if (!accepted) return { ok: false, message: translate('Salvataggio non riuscito: la libreria non ha accettato le modifiche.') };
  return { ok: true };
}
