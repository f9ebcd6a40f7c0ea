import { describe, expect, it } from 'vitest';
import { cableLabelRect, measureLabel } from '../../../routing/labelMetrics';
import { offPageReferenceBoxes } from './offPageReferences';
import { clipRoute, relocateSheetCableLabels, sheetClipRects, sheetLabelObstacles } from './sheetLabels';

describe('off-page references', () => {
  it('three leaving to the right at nearly the same point stack downwards 3 apart', () => {
    const refs = [0, 1, 2].map((i) => ({ cableId: `c${i}`, exit: { x: 100, y: 50 + i * 0.5 }, outward: { x: 1, y: 0 }, code: 'LAN-00' + i }));
    const boxes = offPageReferenceBoxes(refs);
    const h = 8.5 + 6;
    expect(boxes.map((b) => b.box.x)).toEqual([126, 126, 126]);
    // Each is moved down by its height and 3 from where it would sit, once per box it would cover.
    boxes.forEach((b, i) => expect(b.box.y).toBeCloseTo(50 + i * 0.5 - h / 2 + i * (h + 3), 9));
    expect(boxes[0].line).toEqual({ x1: 100, y1: 50, x2: 126, y2: 50 });
  });

  it('boxes above and below sit centred on the exit; an empty code reads "cavo s/codice"', () => {
    const [up, down] = offPageReferenceBoxes([
      { cableId: 'u', exit: { x: 0, y: 0 }, outward: { x: 0, y: -1 }, code: '' },
      { cableId: 'd', exit: { x: 0, y: 100 }, outward: { x: 0, y: 1 }, code: 'AB' },
    ]);
    expect(up.text).toBe('cavo s/codice');
    expect(up.box.x + up.box.width / 2).toBeCloseTo(0, 9);
    expect(up.box.y + up.box.height).toBe(-26);
    expect(up.line.y2).toBe(-26);
    expect(down.box.y).toBe(126);
    expect(down.box.width).toBeCloseTo(2 * 8.5 * 0.62 + 8.5 * 0.8, 9);
  });
});

describe('sheet labels', () => {
  const owned = { x: 0, y: 0, width: 200, height: 100 };

  it('clips routes to the sheet, joining pieces that meet', () => {
    expect(clipRoute([{ x: -50, y: 50 }, { x: 100, y: 50 }, { x: 100, y: 200 }], owned)).toEqual([[{ x: 0, y: 50 }, { x: 100, y: 50 }, { x: 100, y: 100 }]]);
    expect(clipRoute([{ x: -50, y: 150 }, { x: 300, y: 150 }], owned)).toEqual([]);
    expect(sheetClipRects(owned, [{ x: 10, y: 10, width: 20, height: 20 }])[1]).toEqual({ x: -14, y: -14, width: 68, height: 68 });
  });

  it('a label whose cable leaves the sheet moves onto the run inside; a cable wholly outside loses it', () => {
    const leaving = { connection: { id: 'a', code: 'LAN-001' }, points: [{ x: 20, y: 50 }, { x: 400, y: 50 }], labelPos: { x: 300, y: 50, vertical: false } };
    const outside = { connection: { id: 'b', code: 'LAN-002' }, points: [{ x: 300, y: 50 }, { x: 400, y: 50 }], labelPos: { x: 350, y: 50, vertical: false } };
    const staying = { connection: { id: 'c', code: 'LAN-003' }, points: [{ x: 20, y: 80 }, { x: 180, y: 80 }], labelPos: { x: 100, y: 80, vertical: false } };
    const { renders } = relocateSheetCableLabels(owned, [leaving, outside, staying], []);
    expect(renders[0].labelPos).toEqual({ x: 110, y: 50, vertical: false });
    expect(renders[1].labelPos).toBeNull();
    expect(renders[2].labelPos).toEqual(staying.labelPos);
  });

  it('a 20-long part shorter than the label + 2 gets no candidate: the label falls back to its middle', () => {
    const code = 'SPK-0001';
    expect(measureLabel(code, 8.5).width).toBeGreaterThan(18);
    const short = { connection: { id: 's', code }, points: [{ x: 180, y: 50 }, { x: 260, y: 50 }], labelPos: { x: 230, y: 50, vertical: false } };
    const { renders } = relocateSheetCableLabels(owned, [short], []);
    expect(renders[0].labelPos).toEqual({ x: 190, y: 50, vertical: false });
  });

  it('a branch that leaves the sheet gets an extra label; obstacles cover runs and labels', () => {
    const render = {
      connection: { id: 'c', code: 'AUD-001' },
      points: [{ x: 20, y: 20 }, { x: 180, y: 20 }],
      labelPos: { x: 100, y: 20, vertical: false },
      extraPaths: [{ branchId: 'br', points: [{ x: 100, y: 20 }, { x: 100, y: 300 }] }],
    };
    const { extraLabels } = relocateSheetCableLabels(owned, [render], []);
    expect(extraLabels).toHaveLength(1);
    expect(extraLabels[0]).toMatchObject({ key: 'c:br', code: 'AUD-001', position: { x: 100, vertical: true } });
    const obstacles = sheetLabelObstacles([owned], [render], extraLabels);
    expect(obstacles).toContainEqual({ x: 18, y: 18, width: 164, height: 4 });
    expect(obstacles).toContainEqual(cableLabelRect('AUD-001', render.labelPos));
  });
});
