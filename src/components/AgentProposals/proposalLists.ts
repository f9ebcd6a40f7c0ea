// Which proposals each view shows: the notice and the inline list keep the active ones and those
// with an answer still to read; the panel keeps them all.
import type { ProposalsState, ProposalView } from '../../agent/proposals/controller';

const ACTIVE_STATES: ReadonlySet<string> = new Set(['pending', 'applying', 'conflict', 'revoked']);

export const isActive = (item: ProposalView): boolean => ACTIVE_STATES.has(item.state);

/** New-project proposals without a project id, else the proposals to change that project. */
export function proposalsOfPlace(state: ProposalsState, projectId: string | null): ProposalView[] {
  return state.items.filter(
    (item) => (projectId === null ? item.kind === 'new' : item.kind === 'existing' && item.localId === projectId) && (isActive(item) || state.notices[item.id] !== undefined),
  );
}

export const pendingIds = (items: ReadonlyArray<ProposalView>): string[] => items.filter((item) => item.state === 'pending').map((item) => item.id);
