// The proposal a technician sends instead of moving a rack-mounted device: where it is, where it
// should go, and the three fields that change.
import { translate } from '../../i18n';
import type { Rack } from '../../project/catalogue/stores';
import type { Device, RackColumn } from '../../project/records';
import { createChangeProposal, type NewChangeProposal } from '../../storage/cloud/changeProposals';

const place = (rack: Pick<Rack, 'name'> | null | undefined, position: number | null) =>
  rack ? `${rack.name} · U${position ?? '?'}` : translate('Non in rack');

export function rackSlotProposal(
  projectId: string,
  device: Device,
  racks: ReadonlyArray<Pick<Rack, 'id' | 'name'>>,
  target: { rackId: string; position: number; column: RackColumn },
): NewChangeProposal {
  const fromRack = racks.find((r) => r.id === device.rackId) ?? null;
  const toRack = racks.find((r) => r.id === target.rackId) ?? null;
  const from = `"${place(fromRack, device.rackPosition)}"`;
  const to = `"${place(toRack, target.position)}"`;
  return {
    projectId,
    category: 'racks',
    targetId: device.id,
    summary: `${device.label}: da ${from} a ${to}`,
    changes: {
      rackId: { from: device.rackId ?? null, to: target.rackId },
      rackPosition: { from: device.rackPosition ?? null, to: target.position },
      rackColumn: { from: device.rackColumn ?? 'full', to: target.column },
    },
  };
}

/** Sends the proposal; the caller shows a refusal, a success shows nothing and moves nothing. */
export function proposeDeviceRackSlot(
  projectId: string,
  device: Device,
  racks: ReadonlyArray<Pick<Rack, 'id' | 'name'>>,
  target: { rackId: string; position: number; column: RackColumn },
): Promise<{ id: string }> {
  return createChangeProposal(rackSlotProposal(projectId, device, racks, target));
}
