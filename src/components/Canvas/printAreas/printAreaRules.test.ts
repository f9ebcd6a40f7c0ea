import { describe, expect, it } from 'vitest';
import { captureWindowDeviceIds, resizeCaptureRect } from '../../../project/captureWindows';
import type { CaptureWindow } from '../../../project/records';
import { device } from '../../../project/testFixtures';
import { addChosen, areaLabel, keepsDrawnRect, matchesDeviceSearch, removeChosen, seedChosenDevices } from './printAreaRules';

const area = (fields: Partial<CaptureWindow> = {}): CaptureWindow => ({ id: 'a', name: 'Regia', x: 0, y: 0, width: 200, height: 100, ...fields });

describe('print areas', () => {
  it('keeps a drawn rectangle only when wider and higher than 4', () => {
    expect(keepsDrawnRect({ x: 0, y: 0, width: 4, height: 50 })).toBe(false);
    expect(keepsDrawnRect({ x: 0, y: 0, width: 5, height: 5 })).toBe(true);
    expect(keepsDrawnRect(null)).toBe(false);
  });

  it('the west handle stops 40 units before the east edge', () => {
    expect(resizeCaptureRect({ x: 0, y: 0, width: 200, height: 100 }, 'w', 500, 0)).toEqual({ x: 160, y: 0, width: 40, height: 100 });
  });

  it('labels an area with its preferred paper and orientation', () => {
    expect(areaLabel(area())).toBe('📐 Regia');
    expect(areaLabel(area({ paper: 'A3', orientation: 'portrait' }))).toBe('📐 Regia · A3 vert.');
    expect(areaLabel(area({ orientation: 'landscape' }))).toBe('📐 Regia · orizz.');
  });

  it('chosen devices: seeded from centres inside (none gives an empty list), added and removed without repeats', () => {
    const size = () => ({ width: 80, height: 60 });
    const inside = device('in', 'x', { x: 10, y: 10 });
    const outside = device('out', 'x', { x: 500, y: 10 });
    expect(seedChosenDevices(area(), [inside, outside], size)).toEqual(['in']);
    expect(seedChosenDevices(area({ x: 1000 }), [inside, outside], size)).toEqual([]);
    const chosen = area({ deviceIds: ['in', 'in', 'b'] });
    expect(captureWindowDeviceIds(chosen)).toEqual(['in', 'b']);
    expect(captureWindowDeviceIds(area())).toBeNull();
    expect(addChosen(chosen, ['b', 'c'])).toEqual(['in', 'b', 'c']);
    expect(removeChosen(chosen, ['in'])).toEqual(['b']);
  });

  it('finds devices by label or unique code, ignoring case', () => {
    const d = device('d', 'x', { label: 'Switch Regia', uniqueCode: 'SALA-01-SW' });
    expect(matchesDeviceSearch(d, 'regia')).toBe(true);
    expect(matchesDeviceSearch(d, 'sala-01')).toBe(true);
    expect(matchesDeviceSearch(d, 'palco')).toBe(false);
  });
});
