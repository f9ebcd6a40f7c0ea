import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { getPortTypes, savePortTypeOverride } from '../../library/portTypes';
import { portShapeLayers, type ShapeLayer } from '../../typeEditor/portGlyphLayers';
import { PortShapeEditor } from './PortShapeEditor';

afterEach(() => {
  cleanup();
  resetLibraryEntries();
});

// jsdom lays nothing out, so the 320 px canvas sits at the page origin: its centre, the port's
// point, is at (160, 160) and a millimetre is 2.4 px.
const at = (xMm: number, yMm: number) => ({ clientX: 160 + xMm * 2.4, clientY: 160 + yMm * 2.4, pointerId: 1 });
const canvas = () => document.querySelector('[data-role="port-shape-canvas"]')!;
const layerShape = (id: string) => document.querySelector(`[data-role="shape-layer"][data-layer-id="${id}"]`)!;
const rows = () => [...document.querySelectorAll<HTMLElement>('[data-role="shape-layer-row"]')];
const stored = (typeId: string) => getPortTypes().get(typeId).shape;
const storedLayers = (typeId: string) => (stored(typeId)?.kind === 'composite' ? (stored(typeId)!.layers as ShapeLayer[]) : null);
const fields = () => within(document.querySelector<HTMLElement>('[data-role="shape-layer-properties"]')!);

function open(typeId: string, onClose = vi.fn()) {
  render(<PortShapeEditor typeId={typeId} onClose={onClose} />);
  return onClose;
}

function drag(target: Element, from: { clientX: number; clientY: number }, to: { clientX: number; clientY: number }, init: object = {}) {
  fireEvent.pointerDown(target, { ...from, button: 0, ...init });
  fireEvent.pointerMove(canvas(), to);
  fireEvent.pointerUp(canvas(), to);
}

/** A type whose symbol is already three layers of our own. */
function threeLayerType() {
  savePortTypeOverride('video', {
    shape: {
      kind: 'composite',
      layers: [
        { id: 'body', kind: 'rect', xMm: 0, yMm: 0, widthMm: 16, heightMm: 10 },
        { id: 'dot', kind: 'circle', xMm: 4, yMm: 2, widthMm: 3, color: '#22c55e' },
        { id: 'bar', kind: 'line', x1Mm: -6, y1Mm: 4, x2Mm: -2, y2Mm: 4 },
      ],
    },
  });
}

describe('the port symbol editor', () => {
  it('opens a LAN type on the RJ45 picture its ports show and writes nothing until a change; a drag stores every layer as the composite shape', () => {
    const before = portShapeLayers(getPortTypes().get('lan'), { id: 'p', label: '1', type: 'lan', side: 'top', offset: 0.5 });
    expect(before[0].id).toBe('rj45-body-0');
    open('lan');
    expect(rows().map((row) => row.getAttribute('data-layer-id'))).toEqual(before.map((layer) => layer.id));
    expect(screen.getByRole('heading', { name: `Forma porta — ${getPortTypes().get('lan').label}` })).toBeTruthy();
    expect(rows()).toHaveLength(before.length);
    expect(stored('lan')?.kind).not.toBe('composite');
    const first = before[0].id;
    // Released 0.04 mm away from a grid step, it lands on the step.
    drag(layerShape(first), at(0, 0), at(3.04, -1.96));
    const written = storedLayers('lan')!;
    expect(written).toHaveLength(before.length);
    expect(written[0]).toMatchObject({ id: first, xMm: 3, yMm: -2 });
    expect(portShapeLayers(getPortTypes().get('lan'))[0]).toMatchObject({ xMm: 3, yMm: -2 });
  });

  it('undo after a drag restores the layers and writes them back at once; redo moves it again; the buttons and the keys agree', () => {
    threeLayerType();
    open('video');
    drag(layerShape('dot'), at(4, 2), at(-5, 6));
    expect(storedLayers('video')![1]).toMatchObject({ xMm: -5, yMm: 6 });
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(storedLayers('video')![1]).toMatchObject({ xMm: 4, yMm: 2 });
    expect(document.querySelector('[data-selected="true"]')).toBeNull();
    fireEvent.keyDown(window, { key: 'z', ctrlKey: true, shiftKey: true });
    expect(storedLayers('video')![1]).toMatchObject({ xMm: -5, yMm: 6 });
    fireEvent.keyDown(window, { key: 'z', metaKey: true });
    expect(storedLayers('video')![1]).toMatchObject({ xMm: 4, yMm: 2 });
    // Not while typing in a field.
    fireEvent.click(rows()[1].querySelector('button')!);
    const x = fields().getByLabelText('Scostamento X (mm)');
    x.focus();
    fireEvent.keyDown(window, { key: 'z', ctrlKey: true, shiftKey: true });
    expect(storedLayers('video')![1]).toMatchObject({ xMm: 4 });
  });

  it('a line moves whole by its body and end by end by its handles', () => {
    threeLayerType();
    open('video');
    drag(layerShape('bar'), at(-4, 4), at(-3, 5));
    expect(storedLayers('video')![2]).toMatchObject({ x1Mm: -5, y1Mm: 5, x2Mm: -1, y2Mm: 5 });
    const handle = document.querySelector('[data-role="line-end"][data-end="end2"]')!;
    drag(handle, at(-1, 5), at(7.02, -3));
    expect(storedLayers('video')![2]).toMatchObject({ x1Mm: -5, y1Mm: 5, x2Mm: 7, y2Mm: -3 });
  });

  it('Shift+press toggles a layer in the selection without moving it; an empty spot clears the selection', () => {
    threeLayerType();
    open('video');
    fireEvent.pointerDown(layerShape('body'), { ...at(0, 0), button: 0 });
    fireEvent.pointerUp(canvas(), at(0, 0));
    drag(layerShape('dot'), at(4, 2), at(9, 9), { shiftKey: true });
    expect(storedLayers('video')![1]).toMatchObject({ xMm: 4, yMm: 2 });
    expect(fields().getByText(/2 livelli selezionati/)).toBeTruthy();
    fireEvent.pointerDown(document.querySelector('[data-role="port-shape-background"]')!, at(-60, -60));
    expect(fields().getByText('Seleziona un livello per modificarlo.')).toBeTruthy();
  });

  it('the layer list adds, reorders and removes layers, never the last one', () => {
    threeLayerType();
    open('video');
    fireEvent.change(screen.getByRole('combobox', { name: '+ Aggiungi forma' }), { target: { value: 'trapezoid' } });
    expect(rows()).toHaveLength(4);
    expect(rows()[3].getAttribute('data-selected')).toBe('true');
    expect(fields().getByRole('heading', { name: '⏢ Trapezio' })).toBeTruthy();
    expect(storedLayers('video')![3]).toMatchObject({ kind: 'trapezoid', widthMm: 12, topWidthMm: 6, heightMm: 8 });
    const row = (i: number) => within(rows()[i]);
    expect(row(0).getByRole('button', { name: 'Sposta indietro' }).hasAttribute('disabled')).toBe(true);
    expect(row(3).getByRole('button', { name: 'Sposta avanti' }).hasAttribute('disabled')).toBe(true);
    fireEvent.click(row(0).getByRole('button', { name: 'Sposta avanti' }));
    expect(storedLayers('video')!.map((l) => l.id).slice(0, 2)).toEqual(['dot', 'body']);
    for (let i = 0; i < 3; i += 1) fireEvent.click(row(0).getByRole('button', { name: 'Rimuovi livello' }));
    expect(rows()).toHaveLength(1);
    expect(row(0).getByRole('button', { name: 'Rimuovi livello' }).hasAttribute('disabled')).toBe(true);
    expect(storedLayers('video')).toHaveLength(1);
  });

  it('a light preset adds a 3 mm dot in its colour without border', () => {
    threeLayerType();
    open('video');
    fireEvent.change(screen.getByRole('combobox', { name: '+ Aggiungi forma' }), { target: { value: 'light:#ef4444' } });
    expect(storedLayers('video')![3]).toMatchObject({ kind: 'circle', widthMm: 3, color: '#ef4444', borderColor: 'none' });
  });

  it('field edits write at once, keep to their limits, and quick edits of one field are one undo step', () => {
    threeLayerType();
    open('video');
    fireEvent.click(rows()[0].querySelector('button')!);
    fireEvent.change(fields().getByLabelText('Larghezza (mm)'), { target: { value: '2' } });
    fireEvent.change(fields().getByLabelText('Larghezza (mm)'), { target: { value: '25' } });
    expect(storedLayers('video')![0].widthMm).toBe(25);
    fireEvent.change(fields().getByLabelText('Altezza (mm)'), { target: { value: '0.2' } });
    expect(storedLayers('video')![0].heightMm).toBe(1);
    fireEvent.change(fields().getByLabelText('Altezza (mm)'), { target: { value: 'abc' } });
    expect(storedLayers('video')![0].heightMm).toBe(1);
    // No border yet: "nessuno" is on; turning it off gives a dark border with its width.
    fireEvent.click(fields().getByLabelText('nessuno'));
    expect(storedLayers('video')![0].borderColor).toBe('#0f172a');
    expect(fields().getByLabelText('Spessore bordo')).toBeTruthy();
    fireEvent.click(fields().getByLabelText('nessuno'));
    expect(storedLayers('video')![0].borderColor).toBe('none');
    expect(fields().queryByLabelText('Spessore bordo')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(storedLayers('video')![0]).toMatchObject({ widthMm: 25, heightMm: 10 });
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(storedLayers('video')![0]).toMatchObject({ widthMm: 16, heightMm: 10 });
  });

  it('links two layers of one kind so that the twin follows on the chosen axis; refuses two kinds', () => {
    savePortTypeOverride('video', {
      shape: { kind: 'composite', layers: [{ id: 'l', kind: 'rect', xMm: 1, yMm: 0, widthMm: 2 }, { id: 'r', kind: 'rect', xMm: 5, yMm: 0, widthMm: 2 }, { id: 'c', kind: 'circle', widthMm: 2 }] },
    });
    open('video');
    const pick = (id: string, shiftKey: boolean) => fireEvent.click(rows().find((r) => r.getAttribute('data-layer-id') === id)!.querySelector('button')!, { shiftKey });
    pick('l', false);
    pick('c', true);
    expect(screen.getByRole('button', { name: '🔗 Unisci (sincronizza posizione)' }).hasAttribute('disabled')).toBe(true);
    pick('c', true);
    pick('r', true);
    fireEvent.click(screen.getByRole('button', { name: '🔗 Unisci (sincronizza posizione)' }));
    expect(storedLayers('video')!.slice(0, 2).map((l) => l.xMm)).toEqual([1, -1]);
    expect(screen.getByRole('button', { name: '🔗 Scollega' })).toBeTruthy();
    pick('l', false);
    fireEvent.change(fields().getByLabelText('Scostamento X (mm)'), { target: { value: '3' } });
    expect(storedLayers('video')!.slice(0, 2).map((l) => l.xMm)).toEqual([3, -3]);
  });

  it('an unknown type says so and offers the way back', () => {
    const onClose = open('no-such-type');
    expect(screen.getByText('Tipo di segnale non trovato.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Torna indietro' }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
