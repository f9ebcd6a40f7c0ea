// The page's proposals controller and approval run, built on first use over the page's proposal
// sources, the signed-in account, the published approval and the project navigation.
import { projectShellBridge } from '../../project/projectShellBridge';
import { currentHydration, getLocalDataOwner, getPersistenceState, getProjectMeta, loadProjectBundle, subscribeLocalDataOwner } from '../../storage';
import { getSessionLocalId, getSyncState } from '../../storage/cloud';
import { openEditorSlot } from '../../project/outsideHandles';
import { getActiveApproval, rejectProposal } from './approval';
import { createProposalsController, type ProposalsController } from './controller';
import { createIsProjectSaved, createPersistenceOf, type PersistenceSources } from './controllerPersistence';
import { createApprovalRun, type ApprovalRun } from './controllerRun';
import { getProposalSources } from './sources';

const persistenceSources: PersistenceSources = {
  openEditor: () => openEditorSlot.read(),
  hydration: () => currentHydration(),
  persistenceState: () => getPersistenceState(),
  syncedProject: () => ({ localId: getSessionLocalId(), status: getSyncState().status }),
  loadBundle: (localId) => loadProjectBundle(localId),
  getMeta: (localId) => getProjectMeta(localId),
};

export const persistenceOf = createPersistenceOf(persistenceSources);
export const isProjectSaved = createIsProjectSaved(persistenceSources);

let controller: ProposalsController | null = null;
let run: ApprovalRun | null = null;

export function getProposalsController(): ProposalsController {
  if (controller) return controller;
  const { inbox } = getProposalSources();
  controller = createProposalsController({
    inbox,
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    getActiveApproval,
    // Rejecting needs no running host: with agent access off the inbox is moved directly.
    reject: (accountId, id) => getActiveApproval()?.reject(accountId, id) ?? rejectProposal(inbox, getLocalDataOwner, accountId, id),
    persistenceOf: (record) => persistenceOf(record),
    announceProjectListChanged: () => window.dispatchEvent(new Event('quorl:project-list-changed')),
  });
  return controller;
}

export function getApprovalRun(): ApprovalRun {
  run ??= createApprovalRun({
    controller: getProposalsController(),
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    navigation: projectShellBridge,
    isProjectSaved,
  });
  return run;
}
