import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { getPortTypes } from '../../library/portTypes';
import type { DrawingElement } from '../../typeEditor/drawingModel';
import { DrawingElements } from './DrawingElements';

afterEach(cleanup);

// Drawings arrive from other users, older versions and backups: whatever their elements hold,
// a face must still be drawn rather than take the whole view down.
const JUNK = [
  { id: 'a', kind: 'rect' },
  { id: 'b', kind: 'rect', x: 'left', y: null, w: Number.NaN, h: Infinity, rx: -3 },
  { id: 'c', kind: 'circle', x: 0.5, y: 0.5, r: 'big' },
  { id: 'd', kind: 'text', x: 0.5, y: 0.5, text: 42, size: -1 },
  { id: 'e', kind: 'line' },
  { id: 'f', kind: 'polyline', points: 'none' },
  { id: 'g', kind: 'polyline', points: [null, { x: 'a' }, { x: 0.5, y: 0.5 }] },
  { id: 'h', kind: 'vent-grille', x: 0, y: 0, w: 0.5, h: 0.5, rows: 1e9, cols: -4, holeRatio: 'x' },
  { id: 'i', kind: 'vent-slots', x: 0, y: 0, w: 0.5, h: 0.5, count: Number.NaN, orientation: 'diagonal' },
  { id: 'j', kind: 'power-symbol' },
  { id: 'k', kind: 'led', size: {} },
  { id: 'l', kind: 'port', portId: 'missing', x: 2, y: -1 },
  { id: 'm', kind: 'something-new', x: 0.1 },
  { id: 'n', kind: 'triangle', x: 0.1, y: 0.1, w: -1, h: 0.2 },
] as unknown as DrawingElement[];

describe('drawing elements', () => {
  it('draws a face of junk elements without throwing and without non-numbers in its geometry', () => {
    const { container } = render(
      <svg>
        <DrawingElements elements={JUNK} ports={[]} portTypes={getPortTypes()} x={0} y={0} w={450} h={44.45} backgroundColor="#334155" />
      </svg>,
    );
    const geometry = [...container.querySelectorAll('*')].flatMap((node) => ['x', 'y', 'width', 'height', 'cx', 'cy', 'r', 'x1', 'x2', 'y1', 'y2'].map((name) => node.getAttribute(name)).filter((v): v is string => v !== null));
    expect(geometry.filter((value) => value.includes('NaN') || value.includes('Infinity'))).toEqual([]);
  });
});
