// The plan tools for layout zones, floors and junctions traced on the plan, and the guided setup.
import type { PlanToolContext, PlanToolGroup } from '../tools/planTool';

export function useTracingTools(_context: PlanToolContext): PlanToolGroup {
  return {};
}
