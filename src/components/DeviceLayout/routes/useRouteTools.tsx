// The plan tools for cable routes, shared routes, automatic tracing and the cable switches.
import type { PlanToolContext, PlanToolGroup } from '../tools/planTool';

export function useRouteTools(_context: PlanToolContext): PlanToolGroup {
  return {};
}
