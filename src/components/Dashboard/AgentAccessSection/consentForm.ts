// What the new-authorisation form may submit: the scope its boxes give, whether the future-projects
// box can be ticked, and whether the choice is complete.
import type { ConsentCapabilities, ConsentScope } from '../../../agent/consents/consentRecord';
import type { ProjectChoice } from '../../../agent/host/projectChoices';

export interface ConsentFormInput {
  choices: ReadonlyArray<ProjectChoice>;
  chosen: ReadonlySet<string>;
  includeFuture: boolean;
  proposeExisting: boolean;
  proposeNewProject: boolean;
  max: number;
}

export interface ConsentFormSummary {
  futureAvailable: boolean;
  scope: ConsentScope;
  tooMany: boolean;
  canSubmit: boolean;
  proposing: boolean;
  capabilities: ConsentCapabilities;
}

export function summariseConsentForm({ choices, chosen, includeFuture, proposeExisting, proposeNewProject, max }: ConsentFormInput): ConsentFormSummary {
  const chosenCount = choices.filter((c) => chosen.has(c.key)).length;
  const futureAvailable = chosenCount === choices.length;
  const scope: ConsentScope = includeFuture && futureAvailable ? 'all' : 'selected';
  const tooMany = scope === 'selected' && chosenCount > max;
  // Without a project, only a grant to propose new projects makes sense.
  const noneAllowed = proposeNewProject && !proposeExisting;
  const canSubmit = scope === 'all' || (chosenCount <= max && (chosenCount >= 1 || noneAllowed));
  return { futureAvailable, scope, tooMany, canSubmit, proposing: proposeExisting || proposeNewProject, capabilities: { proposeExisting, proposeNewProject } };
}
