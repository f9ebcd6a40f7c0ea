// What the Cable Schedule needs to let a technician propose instead of edit; null when the user
// may not propose or the project has no cloud copy to send proposals to.
import { useMemo } from 'react';
import type { Connection, Device } from '../../project/records';
import { createChangeProposal } from '../../storage/cloud/changeProposals';
import { installStatusProposal, repatchProposal, type ProposableRow } from './cableProposals';

export interface CableProposing {
  devices: readonly Device[];
  connections: readonly Connection[];
  proposeInstallStatus: (row: ProposableRow, to: string) => Promise<unknown>;
  proposeRepatch: (row: ProposableRow, device: Device, portId: string) => Promise<unknown>;
}

export function useCableProposing(canPropose: boolean, cloudProjectId: string | null, devices: readonly Device[], connections: readonly Connection[]): CableProposing | null {
  return useMemo(() => {
    if (!canPropose || !cloudProjectId) return null;
    return {
      devices,
      connections,
      proposeInstallStatus: (row, to) => createChangeProposal(installStatusProposal(cloudProjectId, row, to)),
      proposeRepatch: (row, device, portId) => createChangeProposal(repatchProposal(cloudProjectId, row, device, portId)),
    };
  }, [canPropose, cloudProjectId, devices, connections]);
}
