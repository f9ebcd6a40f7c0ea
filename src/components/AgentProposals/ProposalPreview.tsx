// The steps of a previewed proposal, one line each.
import { translate } from '../../i18n';
import type { ProposalPreview as Preview } from '../../agent/proposals/controllerDeps';
import { AgentText } from './AgentText';
import { describeStep } from './proposalTexts';

export function ProposalPreview({ preview }: { preview: Preview }) {
  return (
    <div className="agent-proposals__preview" data-role="proposal-preview">
      <strong>{translate('Cosa cambierà')}</strong>
      <ul className="agent-proposals__steps">
        {preview.steps.map((step, index) => (
          <li key={index}>
            <AgentText parts={describeStep(step)} />
          </li>
        ))}
      </ul>
    </div>
  );
}
