// The proposals a technician sends from a Cable Schedule row: what changes, and the line that
// tells it. A branch row proposes for its whole cable.
import type { NewChangeProposal } from '../../storage/cloud/changeProposals';
import type { Connection, Device } from '../../project/records';
import { describeRepatch, installStatusSummary } from './proposalSummaries';

export interface ProposableRow {
  connectionId: string;
  code: string;
  raw: Connection;
  to: { device: Device | null; deviceLabel: string };
}

const statusOf = (cable: Connection) => (typeof cable.installStatus === 'string' ? cable.installStatus : '');

export function installStatusProposal(projectId: string, row: ProposableRow, to: string): NewChangeProposal {
  const from = statusOf(row.raw);
  return {
    projectId,
    category: 'commissioning',
    targetId: row.connectionId,
    summary: installStatusSummary(row.code, from, to),
    changes: { installStatus: { from, to } },
  };
}

/** A new destination for the cable's main end; branch ends are not moved this way. */
export function repatchProposal(projectId: string, row: ProposableRow, newDevice: Device, newPortId: string): NewChangeProposal {
  const cable = row.raw;
  const currentPortId = cable.toPortId ?? null;
  return {
    projectId,
    category: 'connections',
    targetId: row.connectionId,
    summary: describeRepatch(row, { currentPortId, newDevice, newDeviceId: newDevice.id, newPortId }),
    changes: {
      end: 'to',
      deviceId: { from: cable.toDeviceId ?? null, to: newDevice.id },
      portId: { from: currentPortId, to: newPortId },
      signalType: cable.type ?? null,
    },
  };
}
