import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { getEffectiveDeviceType } from '../../../library/deviceTypes';
import { getPortTypes } from '../../../library/portTypes';
import { DeviceNode } from './DeviceNode';
import type { TextMeasurer } from './labelFonts';

afterEach(cleanup);

const measurer: TextMeasurer = { width: (text, size) => [...text].length * size * 0.55 };

function drawnCode(uniqueCode: string, partNumber: string, showPartNumber: boolean) {
  const device = { id: 'd1', typeId: 'switch-24p', x: 0, y: 0, label: 'Switch regia', uniqueCode };
  const type = { ...getEffectiveDeviceType(device), partNumber, width: 320, height: 120 };
  const { container } = render(
    <svg>
      <DeviceNode device={device} type={type} portTypes={getPortTypes()} occupiedPorts={new Set()} showPartNumber={showPartNumber} measurer={measurer} />
    </svg>,
  );
  return {
    code: [...container.querySelectorAll('.schematic-device-code')].map((t) => t.textContent).join(' '),
    partNumber: [...container.querySelectorAll('.schematic-device-part-number')].map((t) => t.textContent).join(' '),
    name: container.querySelector('.schematic-device-name')?.textContent,
  };
}

describe('the code line of a device node and the part-number layer', () => {
  it.each([
    ['a unique code wins over the part number', 'SW-01', 'QRL-NET-0001', true, { code: 'SW-01', partNumber: '' }],
    ['hiding part numbers keeps a unique code', 'SW-01', 'QRL-NET-0001', false, { code: 'SW-01', partNumber: '' }],
    ['without a unique code the part number is drawn, marked as such', '  ', 'QRL-NET-0001', true, { code: 'QRL-NET-0001', partNumber: 'QRL-NET-0001' }],
    ['hiding part numbers leaves only the name', '', 'QRL-NET-0001', false, { code: '', partNumber: '' }],
    ['no unique code and no part number draws no code', '', '', true, { code: '', partNumber: '' }],
  ])('%s', (_case, uniqueCode, partNumber, show, expected) => {
    const drawn = drawnCode(uniqueCode, partNumber, show);
    expect({ code: drawn.code, partNumber: drawn.partNumber }).toEqual(expected);
    expect(drawn.name).toBe('Switch regia');
  });
});
