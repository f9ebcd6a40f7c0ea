// The plan tools for devices and racks placed on the plan, their pins and code labels.
import type { PlanToolContext, PlanToolGroup } from '../tools/planTool';

export function usePlacementTools(_context: PlanToolContext): PlanToolGroup {
  return {};
}
