import { describe, expect, it } from 'vitest';
import { device } from '../../project/testFixtures';
import { dinContentsByPanel, dinContentsOf } from './dinIndex';

describe('the contents of each panel', () => {
  it("keeps an untouched panel's lists when another panel changes, so its card is not redrawn", () => {
    const a = device('a', 'test-box-1u', { dinPanelId: 'p1', dinPanelRow: 0, dinPanelModuleStart: 0 });
    const b = device('b', 'test-box-1u', { dinPanelId: 'p2', dinPanelRow: 0, dinPanelModuleStart: 0 });
    const first = dinContentsByPanel([a, b, device('loose')], []);
    const moved = { ...b, dinPanelModuleStart: 4 };
    const second = dinContentsByPanel([a, moved], [{ id: 'x', typeId: 'mcb', dinPanelId: 'p1', row: 1, moduleStart: 0, moduleWidth: 1, label: '' }], first);
    expect(second.get('p1')!.devices).toBe(first.get('p1')!.devices);
    expect(second.get('p1')!.accessories).not.toBe(first.get('p1')!.accessories);
    expect(second.get('p2')!.devices).toEqual([moved]);
    expect(dinContentsOf(second, 'none')).toEqual({ devices: [], accessories: [] });
  });
});
