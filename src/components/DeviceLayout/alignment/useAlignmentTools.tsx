// The plan tools for moving the plan's content onto the architect's next revision.
import type { PlanToolContext, PlanToolGroup } from '../tools/planTool';

export function useAlignmentTools(_context: PlanToolContext): PlanToolGroup {
  return {};
}
