import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../library/libraryEntries';
import { setDinPanels, setRacks, setZones } from '../project/catalogue/stores';
import { ProjectProvider } from '../project/store';
import { device, installSyntheticTypes, project } from '../project/testFixtures';
import type { PrintRequests, PrintSlot } from './engine/printRequestSlots';
import { pendingPrintSlots, PrintRequestSheets } from './PrintRequestSheets';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setRacks([
    { id: 'r1', name: 'Rack A', totalU: 12, zone: 'Regia' },
    { id: 'r2', name: 'Rack B', totalU: 12, zone: 'Sala' },
  ]);
  setDinPanels([{ id: 'q1', name: 'QE Regia', mounting: 'surface', rows: 2, modulesPerRow: 12, zone: 'Regia' }]);
});
afterEach(() => {
  cleanup();
  setRacks([]);
  setDinPanels([]);
  setZones([]);
});

const area = { id: 'a1', name: 'Palco', x: -50, y: -50, width: 400, height: 300 };
const fixture = () =>
  project({
    devices: [device('mixer', 'test-box-1u', { label: 'Mixer sala', zone: 'Regia', rackId: 'r1', rackPosition: 3 }), device('amp', 'test-box-1u', { label: 'Finale', zone: 'Sala', x: 600 })],
    captureWindows: [area],
    titleBlock: { projectName: 'Teatro' } as never,
  });

const EMPTY = Object.fromEntries(
  (['allZones', 'fullProject', 'deviceLayout', 'rack', 'dinPanel', 'frontPanel', 'cableList', 'captureWindow', 'schematicCurrent', 'equipmentSchedule', 'commissioning'] as const).map((slot) => [slot, null]),
) as unknown as PrintRequests;

function printSheets(slot: PrintSlot, payload: Record<string, unknown>) {
  const requests = { ...EMPTY, [slot]: { format: 'print', filename: '', ...payload } } as PrintRequests;
  render(
    <ProjectProvider initialProject={fixture()}>
      <div data-role="print-sheets">
        <PrintRequestSheets requests={requests} />
      </div>
    </ProjectProvider>,
  );
  return document.querySelector<HTMLElement>('[data-role="print-sheets"]')!;
}

describe('the sheets of a browser print from the export menu', () => {
  it.each([
    ['every rack, with a cover', 'rack', { scope: 'all' }, (root: HTMLElement) => {
      expect(root.querySelectorAll('[data-role="rack-print-sheet"]')).toHaveLength(2);
      expect(root.querySelectorAll('[data-role="cover-page"]')).toHaveLength(1);
    }],
    ['the racks of a zone', 'rack', { scope: { kind: 'zone', zone: 'Sala' } }, (root: HTMLElement) => {
      expect(root.querySelectorAll('[data-role="rack-print-sheet"]')).toHaveLength(1);
      expect(root.textContent).toContain('Rack B');
      expect(root.textContent).not.toContain('Rack A');
    }],
    ['one rack with its devices', 'rack', { scope: { kind: 'rack', id: 'r1' } }, (root: HTMLElement) => {
      expect(root.querySelectorAll('[data-role="rack-print-sheet"]')).toHaveLength(1);
      expect(root.querySelector('[data-role="rack-occupant"][data-id="mixer"]')).not.toBeNull();
    }],
    ['a print area', 'captureWindow', { window: area }, (root: HTMLElement) => {
      expect(root.querySelector('[data-role="print-schematic-capture-window"]')?.getAttribute('data-area-id')).toBe('a1');
      expect(root.textContent).toContain('Palco');
    }],
    ['the whole project: zones, racks and panels', 'fullProject', { choices: null }, (root: HTMLElement) => {
      expect(root.querySelectorAll('[data-role="rack-print-sheet"]')).toHaveLength(2);
      expect(root.querySelectorAll('[data-role="din-print-sheet"]')).toHaveLength(1);
      expect(root.querySelector('[data-role="print-schematic-zones"]')).not.toBeNull();
    }],
    ['the Equipment Schedule', 'equipmentSchedule', {}, (root: HTMLElement) => {
      expect(root.querySelectorAll('[data-role="equipment-print-page"]').length).toBeGreaterThan(0);
      expect(root.textContent).toContain('Mixer sala');
    }],
    ['the commissioning report', 'commissioning', {}, (root: HTMLElement) => {
      expect(root.querySelector('[data-role="print-commissioning"]')).not.toBeNull();
      expect(root.textContent).toContain('Mixer sala');
    }],
  ] as const)('draws %s', (_name, slot, payload, check) => {
    check(printSheets(slot, payload));
  });
});

describe('which requests keep the workspace off the paper', () => {
  it('counts every slot holding a browser print, never a PDF export', () => {
    const slots = Object.keys(EMPTY) as PrintSlot[];
    for (const slot of slots) {
      expect(pendingPrintSlots({ ...EMPTY, [slot]: { format: 'print', filename: '' } } as PrintRequests)).toEqual([slot]);
      expect(pendingPrintSlots({ ...EMPTY, [slot]: { format: 'pdf', filename: 'x.pdf' } } as PrintRequests)).toEqual([]);
    }
  });
});
