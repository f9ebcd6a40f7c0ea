import { describe, expect, it } from 'vitest';
import { railGroups } from './DrawingToolRail';
import type { PlanRailTool } from './planTool';

const tool = (id: PlanRailTool['id'], group: PlanRailTool['group'], order: number): PlanRailTool => ({ id, group, order, symbol: id, title: id });

describe('the tool rail', () => {
  it('shows the groups in their fixed order and each group by its order, whoever handed the tools over first', () => {
    const tools = [tool('zone-trace', 'tracing', 0), tool('dimension', 'drawing', 3), tool('measure', 'drawing', 2), tool('route', 'cables', 0), tool('crop', 'drawing', 0), tool('pan', 'view', 0), tool('calibrate', 'drawing', 1)];
    expect(railGroups(tools).map((g) => [g.group, g.tools.map((t) => t.id)])).toEqual([
      ['view', ['pan']],
      ['drawing', ['crop', 'calibrate', 'measure', 'dimension']],
      ['cables', ['route']],
      ['tracing', ['zone-trace']],
    ]);
  });

  it('leaves out a group without tools, as the cable tools while both cable switches are off', () => {
    expect(railGroups([tool('pan', 'view', 0), tool('zone-trace', 'tracing', 0)]).map((g) => g.group)).toEqual(['view', 'tracing']);
  });
});
