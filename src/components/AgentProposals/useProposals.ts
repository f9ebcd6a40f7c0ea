// The proposals screens read the controller's and the run's state through these hooks; the first
// showing of a view asks the controller for a fresh list.
import { useEffect, useSyncExternalStore } from 'react';
import type { ProposalsController, ProposalsState } from '../../agent/proposals/controller';
import type { ApprovalRun, ApprovalRunState } from '../../agent/proposals/controllerRun';

export function useProposalsState(controller: ProposalsController): ProposalsState {
  const state = useSyncExternalStore(controller.subscribe, controller.getState, controller.getState);
  useEffect(() => {
    void controller.refresh();
  }, [controller]);
  return state;
}

export const useRunState = (run: ApprovalRun): ApprovalRunState => useSyncExternalStore(run.subscribe, run.getState, run.getState);
