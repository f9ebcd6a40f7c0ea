// The plan tools for crop, calibration, measure, rotation, opacity and the manual rescale.
import type { PlanToolContext, PlanToolGroup } from './planTool';

export function useDrawingTools(_context: PlanToolContext): PlanToolGroup {
  return {};
}
