import { describe, expect, it } from 'vitest';
import type { PrintPageDescriptor } from '../descriptors';
import { joinSections } from './useFullProjectScopePages';

const page = (id: string): PrintPageDescriptor => ({ id, kind: 'test' });
const context = (cancelAfter = Infinity) => {
  let asked = 0;
  return { onProgress: () => undefined, shouldCancel: () => ++asked > cancelAfter };
};

describe('the whole project as sections', () => {
  const zones = { descriptors: [], prepare: async () => [page('zone-1'), page('zone-2')] };
  const racks = { descriptors: [page('rack-a')] };
  const panels = { descriptors: [page('dinPanel-p')], prepare: async () => [page('dinPanel-cover'), page('dinPanel-p')] };

  it('prints zones, racks and panels in that order, each with its final page list', async () => {
    const whole = joinSections([zones, racks, panels]);
    expect(whole.descriptors.map((d) => d.id)).toEqual(['rack-a', 'dinPanel-p']);
    expect((await whole.prepare!(context())).map((d) => d.id)).toEqual(['zone-1', 'zone-2', 'rack-a', 'dinPanel-cover', 'dinPanel-p']);
  });

  it('waits while a section is pending and stops building once cancelled', async () => {
    expect(joinSections([zones, { descriptors: [], pending: true }]).pending).toBe(true);
    expect(joinSections([zones, racks]).pending).toBeUndefined();
    expect((await joinSections([zones, racks, panels]).prepare!(context(1))).map((d) => d.id)).toEqual(['zone-1', 'zone-2']);
  });
});
