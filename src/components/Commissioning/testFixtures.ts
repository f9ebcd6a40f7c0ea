// Small site-work projects for the commissioning tests.

import type { ProjectState } from '../../project/records';
import { cable, device, project } from '../../project/testFixtures';

export const AT = '2024-05-02T10:00:00.000Z';
export const BY = { id: 'u1', name: 'Anna' };

/** A test record as ADD_CABLE_TEST stores it. */
export const testRecord = (id: string, result: string, fields: Record<string, unknown> = {}) => ({
  id,
  target: null,
  result,
  method: 'continuity',
  methodLabel: '',
  measurements: [],
  note: '',
  testedAt: AT,
  testedBy: BY,
  ...fields,
});

export const issue = (id: string, number: unknown, fields: Record<string, unknown> = {}) => ({
  id,
  number,
  title: `Issue ${id}`,
  description: '',
  status: 'open',
  priority: 'normal',
  assignee: '',
  links: [],
  comments: [],
  history: [],
  ...fields,
});

/**
 * Three devices; cable C1 from d1 to d2 with a branch to d3 (branch id "br-1"), cable C2 from d2
 * to d3 without branches.
 */
export function siteProject(fields: Partial<ProjectState> = {}): ProjectState {
  return project({
    devices: [device('d1'), device('d2'), device('d3')],
    connections: [
      cable('c1', ['d1', 'p1'], ['d2', 'p1'], { toEndpoints: [{ id: 'br-1', deviceId: 'd3', portId: 'p1' }] }),
      cable('c2', ['d2', 'p2'], ['d3', 'p2']),
    ],
    ...fields,
  });
}
