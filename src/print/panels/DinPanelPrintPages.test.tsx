import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { setDinPanels } from '../../project/catalogue/stores';
import { ProjectProvider } from '../../project/store';
import { device, installSyntheticTypes, project } from '../../project/testFixtures';
import { DinPanelPrintPages } from './useDinPanelPrintPages';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setDinPanels([
    { id: 'p1', name: 'QE Piano 1', mounting: 'surface', rows: 3, modulesPerRow: 12, zone: 'Cucina' },
    { id: 'p2', name: 'QE Garage', mounting: 'flush', rows: 2, modulesPerRow: 8, zone: '' },
  ]);
});
afterEach(cleanup);

describe('the panel sheets of a browser print', () => {
  it.each([
    ['every panel', 'all', ['p1', 'p2']],
    ['one zone', { kind: 'zone', zone: 'Cucina' }, ['p1']],
    ['one panel', { kind: 'panel', id: 'p2' }, ['p2']],
  ])('shows %s on paper colours, each panel with its own items', (_name, scope, ids) => {
    const state = project({ devices: [device('r', 'test-box-1u', { label: 'Relè', dinMountable: true, dinPanelId: 'p2', dinPanelRow: 1, dinPanelModuleStart: 2 })] });
    render(
      <ProjectProvider initialProject={state}>
        <DinPanelPrintPages scope={scope} />
      </ProjectProvider>,
    );
    const sheets = [...document.querySelectorAll('[data-role="din-print-sheet"]')];
    expect(sheets.map((s) => s.getAttribute('data-panel-id'))).toEqual(ids);
    for (const sheet of sheets) {
      const front = sheet.querySelector('svg[data-role="din-front"]')!;
      expect(front.getAttribute('data-pdf-vector')).toBe('true');
      expect(front.querySelector('rect')!.getAttribute('fill')).toBe('#ffffff');
    }
    expect(document.querySelectorAll('[data-role="din-item"][data-id="r"]')).toHaveLength(ids.includes('p2') ? 1 : 0);
  });
});
