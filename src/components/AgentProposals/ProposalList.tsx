// The proposals of one view with their shared state and actions.
import type { ProposalsController, ProposalsState, ProposalView } from '../../agent/proposals/controller';
import { ProposalItem } from './ProposalItem';

export interface ProposalListProps {
  items: ReadonlyArray<ProposalView>;
  state: ProposalsState;
  controller: ProposalsController;
  approvable: (item: ProposalView) => boolean;
}

export function ProposalList({ items, state, controller, approvable }: ProposalListProps) {
  return (
    <ul className="agent-proposals__list">
      {items.map((item) => (
        <ProposalItem
          key={item.id}
          item={item}
          approvable={approvable(item)}
          preview={state.previews[item.id]}
          notice={state.notices[item.id]}
          busy={state.busyId !== null}
          controller={controller}
        />
      ))}
    </ul>
  );
}
