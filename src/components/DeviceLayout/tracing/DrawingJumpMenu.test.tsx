import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { setDeviceLayoutFloors, setDeviceLayoutZones } from '../../../project/catalogue/stores';
import { DrawingJumpMenu } from './DrawingJumpMenu';
import { clearTracingSelection, getTracingSelection } from './tracingSelection';

const square = (x0: number, y0: number, x1: number, y1: number) => [
  { x: x0, y: y0 },
  { x: x1, y: y0 },
  { x: x1, y: y1 },
  { x: x0, y: y1 },
];
const floor = (id: string, name: string, drawingId: string, points = square(0, 0, 100, 100)) => ({ id, drawingId, name, points, color: '#fff', floorRefId: null, elevationM: null });
const zone = (id: string, name: string, points: Array<{ x: number; y: number }>, floorId: string | null = null) => ({ id, drawingId: 'd1', name, points, color: '#fff', zone: '', floorId });

beforeEach(() => {
  clearTracingSelection();
  setDeviceLayoutFloors([floor('f1', 'Terra', 'd1'), floor('f2', 'Primo', 'd1', square(200, 0, 300, 100)), floor('fx', 'Altrove', 'd2')]);
  setDeviceLayoutZones([zone('z1', 'Sala', square(10, 10, 20, 20)), zone('z2', 'Bar', square(500, 500, 520, 520)), zone('z3', 'Atrio', square(500, 0, 510, 10), 'f2')]);
});
afterEach(cleanup);

it('lists the plan’s floors with their zones, then the zones outside every floor, and frames and selects the one chosen', () => {
  const jumps: unknown[] = [];
  render(<DrawingJumpMenu drawingId="d1" onJump={(b) => jumps.push(b)} />);
  fireEvent.click(screen.getByRole('button', { name: 'Vai a un piano o una zona' }));
  const menu = screen.getByRole('menu');
  expect([...menu.querySelectorAll('button, .tracing-jump__head')].map((e) => e.textContent)).toEqual(['Terra', 'Sala', 'Primo', 'Atrio', 'Senza piano', 'Bar']);
  fireEvent.click(screen.getByRole('button', { name: 'Atrio' }));
  expect(jumps).toEqual([{ minX: 500, minY: 0, maxX: 510, maxY: 10 }]);
  expect(getTracingSelection()).toMatchObject({ zoneId: 'z3', floorId: null });
  expect(screen.queryByRole('menu')).toBeNull();
});

it('is not offered for a plan without traced floors or zones', () => {
  render(<DrawingJumpMenu drawingId="d3" onJump={() => undefined} />);
  expect(screen.queryByRole('button', { name: 'Vai a un piano o una zona' })).toBeNull();
});
