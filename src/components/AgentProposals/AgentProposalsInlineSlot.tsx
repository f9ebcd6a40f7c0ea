// Where a project's pending-proposals view keeps the agents' proposals of that project: desktop
// app only, loaded when first shown.
import { lazy, Suspense } from 'react';
import { isDesktop } from '../../utils/runtimeInfo';

const AgentProposalsInline = lazy(() => import('./AgentProposalsInline').then((m) => ({ default: m.AgentProposalsInline })));

export function AgentProposalsInlineSlot({ projectId }: { projectId: string }) {
  if (!isDesktop()) return null;
  return (
    <Suspense fallback={null}>
      <AgentProposalsInline projectId={projectId} />
    </Suspense>
  );
}
