// The vertical rail of plan tools: the groups in their fixed order, separated, each group's tools
// by their order, and last the view's text size and colour.
import { TypographyButton } from '../../Typography/TypographyPanel';
import type { PlanRailGroup, PlanRailTool, PlanTool } from './planTool';

export const RAIL_GROUPS: readonly PlanRailGroup[] = ['view', 'drawing', 'cables', 'tracing'];

/** The rail's groups in order, empty ones left out (the cable tools come only while a cable switch is on). */
export function railGroups(tools: readonly PlanRailTool[]): Array<{ group: PlanRailGroup; tools: PlanRailTool[] }> {
  return RAIL_GROUPS.map((group) => ({ group, tools: tools.filter((t) => t.group === group).sort((a, b) => a.order - b.order) })).filter((g) => g.tools.length > 0);
}

export function DrawingToolRail({ tools, tool, onChoose }: { tools: readonly PlanRailTool[]; tool: PlanTool; onChoose(tool: PlanTool): void }) {
  return (
    <div className="device-layout__rail" data-role="tool-rail" role="toolbar" aria-orientation="vertical">
      {railGroups(tools).map(({ group, tools: inGroup }) => (
        <div key={group} className="device-layout__rail-group" data-rail-group={group}>
          {inGroup.map((t) => (
            <button key={t.id} type="button" className={`button${tool === t.id ? ' is-active' : ''}`} data-tool={t.id} aria-pressed={tool === t.id} title={t.title} aria-label={t.title} onClick={() => onChoose(t.id)}>
              {t.symbol}
            </button>
          ))}
        </div>
      ))}
      <div className="device-layout__rail-group" data-rail-group="typography">
        <TypographyButton view="deviceLayout" variant="rail" />
      </div>
    </div>
  );
}
