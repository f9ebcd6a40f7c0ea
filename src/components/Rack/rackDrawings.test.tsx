import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { RackAccessory } from '../../project/records';
import { device, installSyntheticTypes } from '../../project/testFixtures';
import { resolveViewTypography } from '../Typography/viewTypography';
import { RackElevation } from './RackElevation';
import { RackElevationDrawing } from './RackElevationDrawing';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});
afterEach(cleanup);

const accessory = (fields: Partial<RackAccessory>): RackAccessory => ({ id: 'a', typeId: 'drawer', rackId: 'r1', rackPosition: 3, rackColumn: 'full', ru: 1, label: 'Cassetto 1U', customText: '', logoDataUrl: null, logoFileId: null, ...fields });

describe('rack drawings', () => {
  it('draws junk records without throwing: NaN units, unknown accessory types, missing racks and containers', () => {
    const devices = [
      device('nan', 'test-box-1u', { rackId: 'r1', rackPosition: Number.NaN }),
      device('huge', 'test-box-2u', { rackId: 'r1', rackPosition: 40 }),
      device('lost', 'test-box-0u', { rackId: 'r1', containerId: 'gone' }),
      device('type', 'no-such-type', { rackId: 'r1', rackPosition: 2 }),
    ];
    const accessories = [accessory({ id: 'x', typeId: 'no-such-kind', ru: Number.NaN }), accessory({ id: 'y', rackId: 'gone', rackPosition: null }), accessory({ id: 'z', ru: 2, rackColumn: 'left' })];
    const rack = { id: 'r1', totalU: 12, capStyle: 'ruote' };
    const { container } = render(
      <>
        <RackElevationDrawing rack={rack} devices={devices} accessories={accessories} />
        <RackElevation rack={rack} devices={devices} accessories={accessories} onDropAt={() => {}} onSelect={() => {}} selected={null} labelMode="code" isTapArmed={() => false} onTapPlace={() => {}} typography={resolveViewTypography(null, 'rack')} />
      </>,
    );
    const svg = container.querySelector('svg[data-role="rack-drawing"]')!;
    expect(Number(svg.getAttribute('height'))).toBeCloseTo((12 * 44.45 + 80) * 0.45 + 18.4, 6);
    expect(container.querySelectorAll('[data-role="rack-unit"]').length).toBeGreaterThan(0);
  });

  it('draws the devices of a drawer inside it, and marks a print drawing for vector export', () => {
    const devices = [device('cam', 'test-box-0u', { rackId: 'r1', containerId: 'a' })];
    const { container } = render(<RackElevationDrawing rack={{ id: 'r1', totalU: 6 }} devices={devices} accessories={[accessory({})]} printBackground />);
    expect(container.querySelectorAll('[data-role="contained-device"]')).toHaveLength(1);
    expect(container.querySelector('svg')!.getAttribute('data-pdf-vector')).toBe('true');
  });
});
