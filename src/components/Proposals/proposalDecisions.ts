// Deciding on technicians' proposals. A proposal arrives from the backend as data anyone with the
// project could have written, so its `changes` are checked before they reach the store, and what
// a row says is composed here from those changes and the open project, never taken from the stored
// summary. An approval applies the change first and marks the proposal after; a change that no
// longer fits is refused by the store's verdict and the proposal stays pending.
import { sourceText, translate } from '../../i18n';
import { INSTALL_STATUS_OPTIONS } from '../../project/cables/statuses';
import type { Connection, Device } from '../../project/records';
import type { EditVerdict } from '../../project/verdicts';
import type { ChangeProposal } from '../../storage/cloud/changeProposals';
import { describeRepatch, installStatusSummary, rackSlotSummary } from './proposalSummaries';

export const PROPOSAL_CATEGORY_LABELS: Readonly<Record<string, string>> = Object.freeze({
  commissioning: sourceText('Stato posa'),
  connections: sourceText('Collegamento'),
  racks: sourceText('Posizione rack'),
});

export const proposalCategoryLabel = (category: string): string => (PROPOSAL_CATEGORY_LABELS[category] ? translate(PROPOSAL_CATEGORY_LABELS[category]) : category);

export type ProposedChange =
  | { category: 'commissioning'; from: string; to: string }
  | { category: 'connections'; end: 'to'; fromDeviceId: string | null; toDeviceId: string; fromPortId: string | null; toPortId: string; signalType: string | undefined }
  | { category: 'racks'; fromRackId: string | null; toRackId: string | null; fromPosition: number | null; toPosition: number | null; toColumn: string | null };

type Json = Record<string, unknown>;
const isObject = (value: unknown): value is Json => value !== null && typeof value === 'object' && !Array.isArray(value);
const isText = (value: unknown): value is string => typeof value === 'string' && value !== '';
const textOrNull = (value: unknown): string | null | undefined => (value === null || value === undefined ? null : isText(value) ? value : undefined);
const unitOrNull = (value: unknown): number | null | undefined => (value === null || value === undefined ? null : typeof value === 'number' && Number.isInteger(value) && value > 0 ? value : undefined);
const INSTALL_STATUSES = new Set(INSTALL_STATUS_OPTIONS.map((o) => o.value));

/** The change a proposal asks for, or null when its category is unknown or its changes malformed. */
export function readProposedChange(proposal: Pick<ChangeProposal, 'category' | 'changes'>): ProposedChange | null {
  const changes = proposal.changes;
  if (!isObject(changes)) return null;
  switch (proposal.category) {
    case 'commissioning': {
      const status = changes.installStatus;
      if (!isObject(status) || typeof status.to !== 'string' || !INSTALL_STATUSES.has(status.to)) return null;
      const from = typeof status.from === 'string' ? status.from : '';
      return { category: 'commissioning', from, to: status.to };
    }
    case 'connections': {
      const { deviceId, portId } = changes;
      if (changes.end !== 'to' || !isObject(deviceId) || !isObject(portId) || !isText(deviceId.to) || !isText(portId.to)) return null;
      const fromDeviceId = textOrNull(deviceId.from);
      const fromPortId = textOrNull(portId.from);
      const signal = textOrNull(changes.signalType);
      if (fromDeviceId === undefined || fromPortId === undefined || signal === undefined) return null;
      return { category: 'connections', end: 'to', fromDeviceId, toDeviceId: deviceId.to, fromPortId, toPortId: portId.to, signalType: signal ?? undefined };
    }
    case 'racks': {
      const part = (key: string): Json => (isObject(changes[key]) ? (changes[key] as Json) : {});
      const [rack, position, column] = [part('rackId'), part('rackPosition'), part('rackColumn')];
      const values = [textOrNull(rack.from), textOrNull(rack.to), unitOrNull(position.from), unitOrNull(position.to), textOrNull(column.to)] as const;
      if (values.some((v) => v === undefined)) return null;
      const [fromRackId, toRackId, fromPosition, toPosition, toColumn] = values as [string | null, string | null, number | null, number | null, string | null];
      return { category: 'racks', fromRackId, toRackId, fromPosition, toPosition, toColumn };
    }
    default:
      return null;
  }
}

export interface OpenProjectView {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  racks: ReadonlyArray<{ id: string; name: string }>;
}

const placeOf = (racks: OpenProjectView['racks'], rackId: string | null, unit: number | null): string =>
  rackId === null ? translate('Non in rack') : `${racks.find((r) => r.id === rackId)?.name ?? '?'} · U${unit ?? '?'}`;

/** What a row says about a proposal, composed as its proposer composed it; null when unreadable. */
export function proposalText(proposal: Pick<ChangeProposal, 'category' | 'changes' | 'targetId'>, project: OpenProjectView): string | null {
  const change = readProposedChange(proposal);
  if (!change) return null;
  const deviceById = (id: string | null) => (id ? project.devices.find((d) => d.id === id) ?? null : null);
  switch (change.category) {
    case 'commissioning': {
      const cable = project.connections.find((c) => c.id === proposal.targetId);
      return installStatusSummary(String(cable?.code ?? ''), change.from, change.to);
    }
    case 'connections': {
      const cable = project.connections.find((c) => c.id === proposal.targetId);
      const current = deviceById(change.fromDeviceId);
      const row = { code: String(cable?.code ?? ''), to: { device: current, deviceLabel: current?.label ?? change.fromDeviceId ?? '' } };
      return describeRepatch(row, { currentPortId: change.fromPortId, newDevice: deviceById(change.toDeviceId), newDeviceId: change.toDeviceId, newPortId: change.toPortId });
    }
    case 'racks': {
      const device = deviceById(proposal.targetId);
      return rackSlotSummary(device?.label ?? proposal.targetId, placeOf(project.racks, change.fromRackId, change.fromPosition), placeOf(project.racks, change.toRackId, change.toPosition));
    }
  }
}

export interface ProposalOperations {
  setConnectionFields(id: string, patch: Record<string, unknown>): EditVerdict;
  repatchConnection(id: string, end: 'from' | 'to', deviceId: string, portId: string, signalType?: string): EditVerdict;
  setDeviceRackSlot(id: string, rackId: string | null, rackPosition: number | null, rackColumn?: string | null): EditVerdict;
}

/** Applies the proposed change through the ordinary edit it stands for. */
export function applyProposal(proposal: Pick<ChangeProposal, 'category' | 'changes' | 'targetId'>, operations: ProposalOperations): EditVerdict {
  const change = readProposedChange(proposal);
  if (!change) return { ok: false, reason: PROPOSAL_CATEGORY_LABELS[proposal.category] ? 'malformed' : 'unknown_category' };
  switch (change.category) {
    case 'commissioning':
      return operations.setConnectionFields(proposal.targetId, { installStatus: change.to });
    case 'connections':
      return operations.repatchConnection(proposal.targetId, change.end, change.toDeviceId, change.toPortId, change.signalType);
    case 'racks':
      return operations.setDeviceRackSlot(proposal.targetId, change.toRackId, change.toPosition, change.toColumn);
  }
}

export const OUTDATED_PROPOSAL_TEXT = sourceText('Proposta obsoleta: la modifica non si può più applicare perché il progetto è cambiato. Rifiutala o chiedi di inviarla di nuovo.');

export type ApprovalOutcome = { ok: true } | { ok: false; message: string };

/** One approval: the project changes first, the mark follows; nothing is marked when the change does not apply. */
export async function approveProposal(
  proposal: ChangeProposal,
  operations: ProposalOperations,
  resolve: (id: string, status: 'approved') => Promise<void>,
): Promise<ApprovalOutcome> {
  const verdict = applyProposal(proposal, operations);
  if (!verdict.ok) return { ok: false, message: verdict.reason === 'not_editable' ? translate('Approvazione non riuscita.') : translate(OUTDATED_PROPOSAL_TEXT) };
  await resolve(proposal.id, 'approved');
  return { ok: true };
}

/**
 * Every pending proposal in the listed order: those that apply are approved, the others are
 * left pending and counted; a thrown error ends the round.
 */
export async function approveAllProposals(
  pending: ReadonlyArray<ChangeProposal>,
  operations: ProposalOperations,
  resolve: (id: string, status: 'approved') => Promise<void>,
): Promise<{ approved: string[]; outdated: string[] }> {
  const approved: string[] = [];
  const outdated: string[] = [];
  for (const proposal of pending) {
    const verdict = applyProposal(proposal, operations);
    if (!verdict.ok) {
      outdated.push(proposal.id);
      continue;
    }
    await resolve(proposal.id, 'approved');
    approved.push(proposal.id);
  }
  return { approved, outdated };
}
