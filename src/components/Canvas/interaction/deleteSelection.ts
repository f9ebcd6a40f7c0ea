// Deleting what is selected on the schematic (keyboard and command rail): several devices through
// the bulk flow, one device through the single flow with its kit question, a cable at once unless
// a collaborator is editing it.
import { translate } from '../../../i18n';
import { getDeviceType } from '../../../library/deviceTypes';
import type { ProjectListingApi } from '../../../project/store';
import type { Confirm } from '../../confirm/ConfirmProvider';
import type { EntityRef } from '../../GoTo/collaboratorLock';
import { confirmAndDeleteDevice, confirmAndDeleteDevices, type KitInstanceRef } from '../../GoTo/collaboratorGuards';

export function kitRefs(project: Pick<ProjectListingApi, 'kitInstances'>): KitInstanceRef[] {
  return project.kitInstances.map((kit) => ({
    id: kit.id,
    typeName: getDeviceType(kit.productTypeId)?.name,
    componentDeviceIds: kit.components.map((c) => c.deviceId).filter((id): id is string => !!id),
  }));
}

/** Whether anything is selected that the delete flows can remove. */
export function hasDeletableSelection(project: Pick<ProjectListingApi, 'selection' | 'selectedDeviceIds'>): boolean {
  return project.selectedDeviceIds.length >= 2 || project.selection?.kind === 'device' || project.selection?.kind === 'connection';
}

export async function deleteSelection(project: ProjectListingApi, confirm: Confirm, remoteEditors: (entity: EntityRef) => number): Promise<void> {
  const devices = project.devices.map((d) => ({ id: d.id, label: d.label, kitRole: d.kitRole ?? undefined }));
  const isEditedByOthers = (id: string) => remoteEditors({ type: 'device', id }) > 0;
  if (project.selectedDeviceIds.length >= 2) {
    const result = await confirmAndDeleteDevices({ deviceIds: project.selectedDeviceIds, devices, kits: kitRefs(project), confirm, isEditedByOthers, removeDevices: (ids) => project.removeDevicesBulk(ids) });
    if (result.ok) project.setDeviceSelection([]);
    return;
  }
  const selection = project.selection;
  if (selection?.kind === 'device') {
    await confirmAndDeleteDevice({
      deviceId: selection.id,
      devices,
      kits: kitRefs(project),
      confirm,
      isEditedByOthers,
      removeDevice: (id) => project.removeDevice(id),
      removeKitComponent: (kitId, id) => project.removeKitComponent(kitId, id),
      removeKitInstance: (kitId) => project.removeKitInstance(kitId),
    });
    return;
  }
  if (selection?.kind === 'connection') {
    if (remoteEditors({ type: 'connection', id: selection.id }) > 0) {
      const answer = await confirm(translate('Un collaboratore sta modificando questo oggetto in questo momento. Eliminarlo comunque?'));
      if (answer !== true) return;
    }
    project.removeConnection(selection.id);
  }
}
