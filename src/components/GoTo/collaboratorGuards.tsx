// Warnings before touching an object a collaborator is editing right now, and the refusal to
// delete kit components in bulk (a kit must stay whole or be removed together).
import { Pencil } from 'lucide-react';
import { translate, translatePlural } from '../../i18n';
import type { ConfirmAnswer, ConfirmOptions } from '../confirm/ConfirmProvider';

export const COLLABORATOR_COLOR = '#a78bfa';

type Confirm = (message: string, options?: ConfirmOptions) => Promise<ConfirmAnswer>;

export interface DeletableDevice {
  id: string;
  label?: string;
  kitRole?: string;
}

export interface KitInstanceRef {
  id: string;
  /** The name of the kit's device type, when known. */
  typeName?: string;
  componentDeviceIds: readonly string[];
}

export type DeleteResult = { ok: true } | { ok: false; reason: 'cancelled' | 'kit-blocked'; kitBlockers?: DeletableDevice[] };

const kitOf = (deviceId: string, kits: readonly KitInstanceRef[]) => kits.find((kit) => kit.componentDeviceIds.includes(deviceId));
const EDITED_QUESTION = () => translate('Un collaboratore sta modificando questo oggetto in questo momento. Eliminarlo comunque?');

export async function confirmAndDeleteDevice(args: {
  deviceId: string;
  devices: readonly DeletableDevice[];
  kits: readonly KitInstanceRef[];
  confirm: Confirm;
  isEditedByOthers: (deviceId: string) => boolean;
  removeDevice: (id: string) => void;
  removeKitComponent: (kitId: string, deviceId: string) => void;
  removeKitInstance: (kitId: string) => void;
}): Promise<DeleteResult> {
  const { deviceId, confirm } = args;
  if (args.isEditedByOthers(deviceId) && (await confirm(EDITED_QUESTION())) !== true) return { ok: false, reason: 'cancelled' };
  const kit = kitOf(deviceId, args.kits);
  if (!kit) {
    args.removeDevice(deviceId);
    return { ok: true };
  }
  const device = args.devices.find((d) => d.id === deviceId);
  const kitName = kit.typeName || translate('Kit {0}', [kit.id]);
  const answer = await confirm(translate('Questo dispositivo fa parte del kit "{0}" — ruolo {1}.', [kitName, device?.kitRole || '?']), {
    cancelLabel: translate('Annulla'),
    extraLabel: translate('Elimina solo questo componente'),
    extraValue: 'component',
    confirmLabel: translate('Elimina tutto il kit'),
  });
  if (answer === 'component') args.removeKitComponent(kit.id, deviceId);
  else if (answer === true) args.removeKitInstance(kit.id);
  else return { ok: false, reason: 'cancelled' };
  return { ok: true };
}

export async function confirmAndDeleteDevices(args: {
  deviceIds: readonly string[];
  devices: readonly DeletableDevice[];
  kits: readonly KitInstanceRef[];
  confirm: Confirm;
  isEditedByOthers: (deviceId: string) => boolean;
  removeDevices: (ids: readonly string[]) => void;
}): Promise<DeleteResult> {
  const { deviceIds, confirm } = args;
  const edited = deviceIds.filter(args.isEditedByOthers).length;
  if (edited > 0) {
    const question =
      edited === 1
        ? EDITED_QUESTION()
        : translatePlural(
            edited,
            '{n} dispositivo selezionato è modificato da un altro utente in questo momento. Eliminarlo comunque?',
            '{n} dispositivi selezionati sono modificati da un altro utente in questo momento. Eliminarli comunque?',
          );
    if ((await confirm(question)) !== true) return { ok: false, reason: 'cancelled' };
  }
  const kitBlockers = deviceIds
    .filter((id) => kitOf(id, args.kits))
    .map((id) => args.devices.find((d) => d.id === id) ?? { id });
  if (kitBlockers.length > 0) {
    const count = translatePlural(kitBlockers.length, 'un dispositivo che fa parte di un kit', '{n} dispositivi che fanno parte di un kit');
    const names = kitBlockers.map((d) => d.label || d.id).join(', ');
    await confirm(
      translate('La selezione include {0} ({1}). Elimina i componenti del kit singolarmente, oppure deseleziona prima di eliminare in blocco.', [count, names]),
      { confirmLabel: translate('Ho capito') },
    );
    return { ok: false, reason: 'kit-blocked', kitBlockers };
  }
  args.removeDevices(deviceIds);
  return { ok: true };
}

/** Shown above a properties panel while others edit the same object. */
export function CollaboratorEditBanner({ editorCount, overridden, onOverride }: { editorCount: number; overridden: boolean; onOverride: () => void }) {
  if (editorCount <= 0) return null;
  return (
    <div role="status" className="collaborator-banner" style={{ borderColor: COLLABORATOR_COLOR }}>
      <Pencil size={14} aria-hidden color={COLLABORATOR_COLOR} />
      <span>{translatePlural(editorCount, 'Un collaboratore sta modificando questo oggetto', '{n} collaboratori stanno modificando questo oggetto')}</span>
      {overridden ? (
        <span>{translate("Modifica comunque attiva — possibile conflitto con l'altro collaboratore.")}</span>
      ) : (
        <button type="button" className="button" onClick={onOverride}>
          {translate('Modifica comunque')}
        </button>
      )}
    </div>
  );
}
