import { cleanup, render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ThemeProvider } from '../theme/ThemeProvider';
import { DrawingCanvas } from './DrawingCanvas';
import { createDrawing, type VectorEntity } from './drawing/model';

const entities: VectorEntity[] = [
  { kind: 'line', layer: 'MURI', x1: 0, y1: 0, x2: 400, y2: 300 },
  { kind: 'text', layer: 'MURI', x: 10, y: 20, value: 'Sala', height: 12, rotation: 0 },
  { kind: 'text', layer: 'NOTE', x: 30, y: 40, value: 'Nota', height: 8, rotation: 0 },
  { kind: 'text', layer: 'MURI', x: 50, y: 60, value: 'Ruotato', height: 10, rotation: 90 },
  { kind: 'text', layer: 'MURI', x: 70, y: 80, value: 'Cancellato', height: 10, rotation: 0 },
  { kind: 'text', layer: 'NASCOSTO', x: 90, y: 100, value: 'Nascosto', height: 10, rotation: 0 },
  { kind: 'text', layer: 'MURI', x: 110, y: 120, value: 'Ufficio', height: 14, rotation: 0 },
];

function drawing() {
  return {
    ...createDrawing('dxf', 400, 300, null, entities, [], 'pianta.dxf'),
    id: 'd1',
    colorByLayer: true,
    layers: [
      { name: 'MURI', visible: true, color: '#ff0000' },
      { name: 'NOTE', visible: true, color: '#0000ff' },
      { name: 'NASCOSTO', visible: false, color: '#00ff00' },
    ],
  };
}

beforeEach(() => {
  // jsdom lays nothing out: the canvas gets a size so that it picks a region to show.
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(800);
  vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(600);
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('the texts of a plan', () => {
  it('shows each shown text once at its place, size and colour; unturned ones share one element per colour', async () => {
    render(
      <ThemeProvider>
        <DrawingCanvas drawing={drawing()} deletedEntities={new Set([4])} />
      </ThemeProvider>,
    );
    await waitFor(() => expect(document.querySelector('.drawing-canvas__texts')).not.toBeNull());
    const layer = document.querySelector('.drawing-canvas__texts')!;
    const shown = [...layer.querySelectorAll('tspan, text:not(:has(tspan))')].map((node) => {
      const own = (name: string) => node.getAttribute(name) ?? node.closest('text')!.getAttribute(name);
      return [node.textContent, own('x'), own('y'), own('font-size'), own('fill'), node.closest('text')!.getAttribute('transform')];
    });
    expect(shown.sort()).toEqual(
      [
        ['Nota', '30', '40', '8', '#0000ff', null],
        ['Ruotato', '50', '60', '10', '#ff0000', 'rotate(90 50 60)'],
        ['Sala', '10', '20', '12', '#ff0000', null],
        ['Ufficio', '110', '120', '14', '#ff0000', null],
      ].sort(),
    );
    // Two colours of unturned texts and one turned text: three elements for four texts.
    expect(layer.querySelectorAll('text')).toHaveLength(3);
  });
});
