import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { resolveViewTypography } from '../../Typography/viewTypography';
import { cadCapabilities, type CadItem, type CadKind } from '../cad/cadItems';
import { TracedShape } from './TracedShape';
import { clearTracingSelection, getTracingSelection } from './tracingSelection';

const square = [
  { x: 0, y: 0 },
  { x: 100, y: 0 },
  { x: 100, y: 100 },
  { x: 0, y: 100 },
];
const item = (kind: CadKind, points = square): CadItem => ({
  key: `${kind}:s1`,
  kind,
  id: 's1',
  label: 'Sala',
  z: null,
  caps: cadCapabilities(kind, null),
  geometry: { kind: 'points', points, closed: kind !== 'junction' },
  ref: { id: 's1', name: 'Sala', color: '#22c55e' },
});

beforeEach(clearTracingSelection);
afterEach(cleanup);

it.each([
  ['zone', square, { zoneId: 's1' }],
  ['floor', square, { floorId: 's1' }],
  ['junction', [{ x: 5, y: 5 }], { junctionId: 's1' }],
] as const)('a press on a traced %s selects it for the tools panel and reaches the CAD layer once', (kind, points, selection) => {
  const presses: string[] = [];
  const { container } = render(
    <svg>
      <TracedShape item={item(kind, [...points])} px={1} selected={false} typography={resolveViewTypography(null, 'deviceLayout')} common={{ 'data-key': `${kind}:s1`, onPointerDown: () => presses.push(kind) }} />
    </svg>,
  );
  fireEvent.pointerDown(container.querySelector(`[data-key="${kind}:s1"]`)!, { button: 0 });
  expect(presses).toEqual([kind]);
  expect(getTracingSelection()).toMatchObject(selection);
});
