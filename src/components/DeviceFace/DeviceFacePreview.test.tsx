import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { Port } from '../../library/types';
import { DeviceFacePreview, previewFaceSize } from './DeviceFacePreview';

const port = (id: string, type: string, side = 'top'): Port => ({ id, label: id.replace(/\D/g, '') || id, type, side, offset: 0.5 });
const lanPorts = Array.from({ length: 8 }, (_, i) => port(`lan${i + 1}`, 'lan'));

beforeEach(() => resetLibraryEntries());
afterEach(cleanup);

const svg = (ui: React.ReactElement) => render(ui).container.querySelector('svg[data-role="face-preview"]')!;
const drawnPorts = (el: Element) => [...el.querySelectorAll('[data-port-id]')].map((g) => g.getAttribute('data-port-id'));

describe('the face preview', () => {
  it.each([
    ['a free device without height', { widthMm: 200 }, 'Inserisci larghezza e altezza per vedere il disegno'],
    ['a free device in rack mode without size', { mode: 'rack' as const, ru: 0 }, 'Inserisci larghezza e altezza per vedere il disegno'],
    ['a rack device with a width of 0', { mode: 'rack' as const, ru: 1, widthMm: 0 }, 'Inserisci la larghezza per vedere il disegno'],
  ])('shows a placeholder for %s', (_name, props, text) => {
    const el = svg(<DeviceFacePreview drawing={null} ports={lanPorts} {...props} />);
    expect(el.getAttribute('data-state')).toBe('placeholder');
    expect(el.textContent).toBe(text);
  });

  it('draws a 1 U device without drawing in the rack opening with its ports on the default grid, power left out', () => {
    const el = svg(<DeviceFacePreview mode="rack" ru={1} color="#1e293b" drawing={null} ports={[...lanPorts, port('ac', 'power', 'bottom')]} />);
    expect(el.querySelector('[data-role="face-caption"]')!.textContent).toBe('450 × 44 mm (1U)');
    expect(el.querySelector('[data-role="rack-opening"]')).not.toBeNull();
    expect(el.querySelector('[data-role="face-body"]')!.getAttribute('fill')).toBe('#1e293b');
    expect(drawnPorts(el)).toEqual(lanPorts.map((p) => p.id));
    // Each LAN port is an RJ45 picture: its light outline, its body and eight contacts at least.
    expect(el.querySelector('[data-port-id="lan1"]')!.querySelectorAll('line')).toHaveLength(8);
  });

  it('draws a drawing as it is: its body style, its elements and only the ports it places', () => {
    const drawing = {
      bodyStyle: { fill: '#000000' },
      elements: [
        { id: 'r', kind: 'rect', x: 0.1, y: 0.1, w: 0.3, h: 0.5, color: '#f8fafc' },
        { id: 't', kind: 'text', x: 0.2, y: 0.3, text: 'PWR', color: '#e2e8f0' },
        { id: 'g', kind: 'vent-grille', x: 0.5, y: 0.2, w: 0.3, h: 0.6, rows: 2, cols: 3 },
        { id: 'p', kind: 'port', portId: 'lan2', x: 0.8, y: 0.5 },
        { id: 'odd', kind: 'hologram' },
      ],
    };
    const el = svg(<DeviceFacePreview widthMm={200} heightMm={100} color="#334155" drawing={drawing} ports={lanPorts} />);
    expect(el.querySelector('[data-role="face-body"]')!.getAttribute('fill')).toBe('#000000');
    expect(el.querySelector('[data-role="face-caption"]')!.textContent).toBe('200 × 100 mm');
    expect(drawnPorts(el)).toEqual(['lan2']);
    // The light text on the white panel under it is turned dark to stay readable.
    expect(el.querySelector('text:not([data-role])')!.getAttribute('fill')).toBe('#0f172a');
    expect(el.querySelectorAll('[data-role="face-content"] circle').length).toBeGreaterThanOrEqual(6);
  });

  it('shows the top view without caption or rack opening, and an empty drawing without ports', () => {
    const el = svg(<DeviceFacePreview mode="top" widthMm={160} heightMm={80} drawing={{ elements: [] }} ports={lanPorts} />);
    expect(el.querySelector('[data-role="face-caption"]')).toBeNull();
    expect(el.querySelector('[data-role="rack-opening"]')).toBeNull();
    expect(drawnPorts(el)).toEqual([]);
  });

  it.each([
    ['rack, width absent', 'rack', 2, undefined, undefined, { width: 450, height: 88.9, rackUnits: 2 }],
    ['rack, own width', 'rack', 1, 220, undefined, { width: 220, height: 44.45, rackUnits: 1 }],
    ['top view ignores rack units', 'top', 2, 120, 60, { width: 120, height: 60, rackUnits: 0 }],
    ['junk sizes', undefined, 'x', Number.NaN, -4, null],
  ] as const)('sizes the face: %s', (_name, mode, ru, width, height, size) => {
    const result = previewFaceSize(mode, ru, width, height);
    if (size === null) expect(result).toBeNull();
    else expect({ ...result!, height: Number(result!.height.toFixed(2)) }).toEqual(size);
  });
});
