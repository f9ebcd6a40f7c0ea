import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setDeviceLayoutFloors, setDrawings, setRacks } from '../../../project/catalogue/stores';
import type { Connection, Device } from '../../../project/records';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { cable, device, installSyntheticTypes } from '../../../project/testFixtures';
import type { Drawing } from '../drawing/model';
import type { PlanTool } from '../tools/planTool';
import { DEVICE_DRAG_TYPE } from './DeviceListItem';
import { usePlacementTools } from './usePlacementTools';

const drawing = { id: 'dw', name: 'Plan', width: 1000, height: 800, units: 'mm', scale: null } as unknown as Drawing;
const floor = { id: 'f1', drawingId: 'dw', name: 'Upper', points: [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 100 }, { x: 0, y: 100 }], color: '#facc15', floorRefId: null, elevationM: null };

let store!: ProjectStoreApi;
function Harness() {
  const [tool, setTool] = useState<PlanTool>('pan');
  const [cadSelection, selectCad] = useState<string[]>([]);
  const group = usePlacementTools({ drawing, tool, setTool, toolChoice: 0, cadSelection, selectCad, entities: [], grid: null, deleted: new Set(), mmPerUnit: null });
  store = useProject();
  return (
    <div>
      {group.leftColumn}
      <div data-role="drawing-canvas">
        {group.hud}
        {group.overlay?.({ x: 0, y: 0, scale: 1 }, { minX: 0, minY: 0, maxX: 1000, maxY: 800 })}
      </div>
      {group.sections?.selection}
    </div>
  );
}

function setUp(devices: Device[], connections: Connection[] = []) {
  const wrap = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={{ devices, connections }}>{children}</ProjectProvider>;
  render(<Harness />, { wrapper: wrap });
}
const row = (id: string) => document.querySelector(`[data-role="layout-device-row"][data-device-id="${id}"]`) as HTMLElement;
const arm = (id: string) => fireEvent.click(within(row(id)).getByRole('button'));
const tap = (x: number, y: number) => fireEvent.pointerDown(document.querySelector('[data-role="placement-tap"]')!, { button: 0, clientX: x, clientY: y });
const placement = (id: string) => {
  const d = store.devices.find((x) => x.id === id)!;
  return { drawing: d.layoutDrawingId, x: d.layoutX, y: d.layoutY, floor: d.layoutFloorId };
};

afterEach(cleanup);
beforeEach(() => {
  installSyntheticTypes();
  setDrawings([drawing as never]);
  setDeviceLayoutFloors([floor]);
  setRacks([]);
});

describe('placing devices from the column', () => {
  it('a device armed with 📍 is placed by the next tap, on the floor under it, and the banner goes', () => {
    setUp([device('a', 'test-box-1u', { label: 'Cam A' }), device('b', 'test-box-1u', { label: 'Cam B' })]);
    expect(screen.queryByText('📍 tocca il disegno per posizionare')).toBeNull();
    arm('a');
    expect(screen.getByText('📍 tocca il disegno per posizionare')).toBeTruthy();
    expect(within(row('a')).getByRole('button').textContent).toBe('✕');
    // Arming another device replaces the armed one.
    arm('b');
    expect(within(row('a')).getByRole('button').textContent).toBe('📍');
    tap(30, 40);
    expect(placement('b')).toEqual({ drawing: 'dw', x: 30, y: 40, floor: 'f1' });
    expect(placement('a').drawing).toBeNull();
    expect(screen.queryByText('📍 tocca il disegno per posizionare')).toBeNull();
    expect(document.querySelector('[data-role="placement-tap"]')).toBeNull();
    // The placed device leaves the list; one undo takes back the placement with its floor.
    expect(row('b')).toBeNull();
    act(() => store.undo());
    expect(placement('b')).toEqual({ drawing: null, x: null, y: null, floor: null });
    act(() => store.redo());
    expect(placement('b')).toEqual({ drawing: 'dw', x: 30, y: 40, floor: 'f1' });
  });

  it('pressing 📍 again disarms; a device dropped outside every floor is placed with no floor', () => {
    setUp([device('a', 'test-box-1u', { label: 'Cam A' })]);
    arm('a');
    arm('a');
    expect(screen.queryByText('📍 tocca il disegno per posizionare')).toBeNull();
    const drop = new Event('drop', { bubbles: true, cancelable: true });
    Object.assign(drop, { clientX: 500, clientY: 300, dataTransfer: { types: [DEVICE_DRAG_TYPE], getData: (t: string) => (t === DEVICE_DRAG_TYPE ? 'a' : '') } });
    act(() => {
      document.querySelector('[data-role="drawing-canvas"]')!.dispatchEvent(drop);
    });
    expect(drop.defaultPrevented).toBe(true);
    expect(placement('a')).toEqual({ drawing: 'dw', x: 500, y: 300, floor: null });
    expect(screen.getByText('Nessun dispositivo da posizionare.')).toBeTruthy();
  });

  it('the selected device section turns it and takes it off the plan', () => {
    setUp([device('a', 'test-box-1u', { label: 'Cam A', layoutDrawingId: 'dw', layoutX: 10, layoutY: 10, layoutFloorId: 'f1' })]);
    act(() => store.select({ kind: 'device', id: 'a' }));
    fireEvent.click(screen.getByText('⟳ Ruota dispositivo 90°'));
    expect(store.devices[0].layoutRotation).toBe(90);
    expect(screen.getByText(/Calibra questo disegno/)).toBeTruthy();
    fireEvent.click(screen.getByText('✕ Rimuovi dal disegno'));
    expect(placement('a')).toEqual({ drawing: null, x: null, y: null, floor: null });
    expect(store.devices[0].layoutRotation).toBe(0);
  });

  it('with the hand the selected device shows one pin per signal type of its cables; dragging one stores its side and keeps the others', () => {
    const placedDevice = device('a', 'test-box-1u', { label: 'Cam A', layoutDrawingId: 'dw', layoutX: 200, layoutY: 200, layoutPorts: { audio: { side: 'left', offset: 0.5 } } });
    setUp([placedDevice, device('b', 'test-box-1u')], [cable('c1', ['a', 'p1'], ['b', 'p1'], { type: 'lan' }), cable('c2', ['b', 'p2'], ['a', 'p2'], { type: 'lan' }), cable('c3', ['a', 'p3'], ['b', 'p3'], { type: 'audio' })]);
    expect(document.querySelectorAll('[data-role="device-pin"]')).toHaveLength(0);
    act(() => store.select({ kind: 'device', id: 'a' }));
    const pins = [...document.querySelectorAll('[data-role="device-pin"]')];
    expect(pins.map((p) => p.getAttribute('data-signal-type'))).toEqual(['audio', 'lan']);
    // Without a stored pin the lan pin sits on the box's corner.
    const lan = pins[1];
    expect([lan.getAttribute('cx'), lan.getAttribute('cy')]).toEqual(['200', '200']);
    fireEvent.pointerDown(lan, { button: 0, pointerId: 3, clientX: 200, clientY: 200 });
    fireEvent.pointerMove(lan, { pointerId: 3, clientX: 330, clientY: 215 });
    fireEvent.pointerUp(lan, { pointerId: 3, clientX: 330, clientY: 215 });
    const ports = store.devices.find((d) => d.id === 'a')!.layoutPorts as Record<string, { side: string; offset: number }>;
    expect(ports.audio).toEqual({ side: 'left', offset: 0.5 });
    expect(ports.lan).toEqual({ side: 'right', offset: 0.25 });
  });
});
