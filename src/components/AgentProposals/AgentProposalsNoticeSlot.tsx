// Where the application root keeps the floating notice of agents' proposals: with the open
// project's id inside a project, with none on the dashboard. It exists only in the desktop app and
// loads when first shown there.
import { lazy, Suspense } from 'react';
import { isDesktop } from '../../utils/runtimeInfo';

const AgentProposalsNotice = lazy(() => import('./AgentProposalsNotice').then((m) => ({ default: m.AgentProposalsNotice })));

export function AgentProposalsNoticeSlot({ projectId }: { projectId: string | null }) {
  if (!isDesktop()) return null;
  return (
    <Suspense fallback={null}>
      <AgentProposalsNotice projectId={projectId} />
    </Suspense>
  );
}
