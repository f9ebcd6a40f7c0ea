import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { device, installSyntheticTypes } from '../../project/testFixtures';
import { rackPages } from './rackPages';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});
afterEach(cleanup);

describe('a rack sheet on screen', () => {
  it('shows the schema column beside the drawing, both at the scale the sheet prints at', () => {
    const rack = { id: 'r1', name: 'Rack A', totalU: 42, zone: '' };
    const devices = [device('sw', 'test-box-1u', { label: 'Switch core', rackId: 'r1', rackPosition: 3 })];
    const [page] = rackPages({ racks: [rack], devices, accessories: [], connections: [], titleBlock: null, plan: { paper: 'A4', orientation: 'portrait' }, logoSrc: null, zoneLabelOf: (r) => r.name });
    const { container } = render(<>{page.render!()}</>);
    const sheet = container.querySelector<HTMLElement>('[data-role="rack-print-sheet"]')!;
    const scale = Number(sheet.dataset.scale);
    expect(scale).toBeGreaterThan(0);
    expect(scale).toBeLessThan(1);
    const schema = sheet.querySelector('[data-role="rack-print-schema"]')!;
    const block = schema.querySelector('[data-role="rack-occupant"][data-id="sw"]')!;
    expect([block.getAttribute('data-unit'), block.textContent]).toEqual(['3', 'Switch core']);
    expect(schema.querySelectorAll('[data-role="rack-unit"]')).toHaveLength(41);
    // Nothing on paper takes a drop or a drag.
    expect(block.getAttribute('draggable')).toBe('false');
    const drawing = sheet.querySelector('svg[data-role="rack-drawing"]')!;
    expect(schema.compareDocumentPosition(drawing) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(parseFloat(sheet.style.height)).toBeCloseTo((42 * 44.45 + 80) * 0.45 * scale, 6);
    expect((sheet.firstElementChild as HTMLElement).style.transform).toBe(`scale(${scale})`);
  });
});
