import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { DeviceType, Port } from '../../library/types';
import { setFloors, setVlans, setZones } from '../../project/catalogue/stores';
import { ProjectProvider } from '../../project/store';
import { cable, device, installSyntheticTypes, project } from '../../project/testFixtures';
import { setFrontPanelViewState } from '../../components/FrontPanel/viewState';
import { WorkspaceBindingContext, type WorkspaceBinding } from '../../components/Workspace/WorkspaceBinding';
import { Toolbar } from '../../components/Workspace/Toolbar';
import { ioPrintArea, ioPrintScale, referenceSwitchType } from '../../components/FrontPanel/ioPrint';
import { DEFAULT_PANEL_FONTS } from '../../components/FrontPanel/portPanelLayout';
import { ioLegendItems } from '../../components/FrontPanel/portStatusColors';
import { PrintRequestSheets } from '../PrintRequestSheets';
import type { PrintRequests } from '../engine/printRequestSlots';

const lan = (n: number): Port => ({ id: `p${n}`, label: String(n), type: 'lan', side: 'top', offset: 0.5 });
const switchType = (id: string, ports: number): DeviceType => ({ id, name: id, category: 'networking', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, ports: Array.from({ length: ports }, (_, i) => lan(i + 1)) });

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes([switchType('sw24', 24), switchType('sw96', 96)]);
  setVlans([{ id: 'v10', number: 10, name: 'Video', color: '#f97316' }]);
  setFrontPanelViewState({ subView: 'vlan', portLabelMode: 'cable', selectedDeviceId: null });
});
afterEach(cleanup);

const fixture = () =>
  project({
    devices: [device('a', 'sw24', { label: 'Switch regia', zone: 'Regia' }), device('b', 'sw96', { label: 'Switch sala' }), device('cam', 'test-box-1u', { label: 'Camera 1' })],
    connections: [cable('c1', ['cam', 'p1'], ['a', 'p3'], { code: 'NET-01' })],
    switchPorts: [{ id: 'swp:a:p3', deviceId: 'a', portId: 'p3', mode: 'access', untaggedVlanId: 'v10', taggedVlanIds: [], notes: '' }],
    titleBlock: { projectName: 'Teatro' } as never,
  });

function printSheets(scope: unknown) {
  const requests = { frontPanel: { format: 'print', filename: '', scope } } as unknown as PrintRequests;
  render(
    <ProjectProvider initialProject={fixture()}>
      <PrintRequestSheets requests={requests} />
    </ProjectProvider>,
  );
  return [...document.querySelectorAll<HTMLElement>('[data-role="front-panel-sheet"]')];
}

describe('the switch sheets of a browser print', () => {
  it('puts a cover and an index before one sheet per switch, each in the view\'s colours and labels', () => {
    const sheets = printSheets('all');
    expect(document.querySelectorAll('[data-role="cover-page"]')).toHaveLength(1);
    expect(within(document.querySelector<HTMLElement>('[data-role="index-page"]')!).getByText('Switch regia — Regia')).toBeTruthy();
    expect(sheets.map((s) => s.getAttribute('data-device-id'))).toEqual(['a', 'b']);
    const port = sheets[0].querySelector('[data-role="port"][data-port-id="p3"]')!;
    expect([port.getAttribute('data-vlan'), port.textContent]).toEqual(['v10', 'NET-013']);
    expect([...sheets[0].querySelectorAll('[data-role="front-panel-sheet-legend"] li')].map((li) => li.textContent)).toEqual(['Nessuna VLAN', '10 · Video']);
    expect(sheets[0].closest('.print-a3-sheet')!.textContent).toContain('Foglio 3 di 4');
  });

  it('prints a 24-port switch at the reference scale and a 96-port one that does not fit on its own', () => {
    const sheets = printSheets('all');
    const area = ioPrintArea('compact', ioLegendItems('vlan', [{ number: 10, name: 'Video', color: '#f97316' }]).map((i) => i.label));
    const reference = ioPrintScale(referenceSwitchType(), DEFAULT_PANEL_FONTS, area).scale;
    const [small, large] = sheets.map((s) => ({ scale: Number(s.getAttribute('data-scale')), outlier: s.getAttribute('data-outlier') }));
    expect(small).toEqual({ scale: Number(reference.toFixed(4)), outlier: 'false' });
    expect(large.outlier).toBe('true');
    expect(large.scale).toBeLessThan(small.scale);
  });

  it.each([
    ['one switch, alone without cover', { kind: 'switch', id: 'b' }, ['b'], 0],
    ['a zone', { kind: 'zone', zone: 'Regia' }, ['a'], 0],
  ])('prints %s', (_name, scope, ids, covers) => {
    expect(printSheets(scope).map((s) => s.getAttribute('data-device-id'))).toEqual(ids);
    expect(document.querySelectorAll('[data-role="cover-page"]')).toHaveLength(covers);
  });
});

describe('the switches in the export menu', () => {
  const binding = { undo: vi.fn(), redo: vi.fn(), canUndo: false, canRedo: false, currentBundle: () => null, editorOpen: false } as unknown as WorkspaceBinding;

  it.each([
    ['Stampa: tutti gli switch', 'all'],
    ['Stampa: switch corrente', { kind: 'switch', id: 'b' }],
    ['Stampa: switch "Switch regia"', { kind: 'switch', id: 'a' }],
  ])('asks for the browser print with "%s"', async (item, scope) => {
    setFrontPanelViewState({ selectedDeviceId: 'b' });
    const setPrintRequest = vi.fn();
    render(
      <WorkspaceBindingContext.Provider value={binding}>
        <ProjectProvider initialProject={fixture()}>
          <Toolbar view="frontPanel" projectId="p1" isPhone={false} setPrintRequest={setPrintRequest} />
        </ProjectProvider>
      </WorkspaceBindingContext.Provider>,
    );
    fireEvent.keyDown(screen.getByRole('button', { name: /Esporta \/ Stampa/ }), { key: 'Enter' });
    await act(async () => fireEvent.click(within(screen.getByRole('menu')).getByRole('menuitem', { name: item })));
    expect(setPrintRequest).toHaveBeenCalledWith('frontPanel', { format: 'print', filename: '', scope });
  });
});

describe('the zone entries of the switches', () => {
  const binding = { undo: vi.fn(), redo: vi.fn(), canUndo: false, canRedo: false, currentBundle: () => null, editorOpen: false } as unknown as WorkspaceBinding;
  // Two zones called "Regia" on two floors, a zone whose switch carries only its id, and a zone outside the catalogue.
  const zoned = () =>
    project({
      devices: [
        device('p1', 'sw24', { label: 'Switch regia P1', zone: 'Regia', zoneId: 'z1' }),
        device('p2', 'sw24', { label: 'Switch regia P2', zone: 'Regia', zoneId: 'z2' }),
        device('st', 'sw24', { label: 'Switch palco', zone: '', zoneId: 'z3' }),
        device('mg', 'sw24', { label: 'Switch magazzino', zone: ' Magazzino ' }),
        device('nz', 'sw24', { label: 'Switch sciolto' }),
      ],
      titleBlock: { projectName: 'Teatro' } as never,
    });

  beforeEach(() => {
    setFloors([{ id: 'f1', name: 'Piano 1' }, { id: 'f2', name: 'Piano 2' }]);
    setZones([
      { id: 'z1', name: 'Regia', floor: 'Piano 1' },
      { id: 'z2', name: 'Regia', floor: 'Piano 2' },
      { id: 'z3', name: 'Palco', floor: 'Piano 1' },
    ]);
  });
  afterEach(() => {
    setZones([]);
    setFloors([]);
  });

  function openMenu(setPrintRequest: (...args: unknown[]) => void) {
    render(
      <WorkspaceBindingContext.Provider value={binding}>
        <ProjectProvider initialProject={zoned()}>
          <Toolbar view="frontPanel" projectId="p1" isPhone={false} setPrintRequest={setPrintRequest as never} />
        </ProjectProvider>
      </WorkspaceBindingContext.Provider>,
    );
    fireEvent.keyDown(screen.getByRole('button', { name: /Esporta \/ Stampa/ }), { key: 'Enter' });
  }

  /** The switches a request's scope prints, drawn as the browser print draws them. */
  function printedSwitches(scope: unknown): string[] {
    const requests = { frontPanel: { format: 'print', filename: '', scope } } as unknown as PrintRequests;
    const { unmount } = render(
      <ProjectProvider initialProject={zoned()}>
        <PrintRequestSheets requests={requests} />
      </ProjectProvider>,
    );
    const ids = [...document.querySelectorAll('[data-role="front-panel-sheet"]')].map((s) => s.getAttribute('data-device-id')!);
    unmount();
    return ids;
  }

  it('lists one entry per zone of the switches, named as the zone rows name them, never the switches without zone', () => {
    openMenu(vi.fn());
    const labels = [...document.querySelectorAll('[role="group"]')].map((g) => g.getAttribute('aria-label')).filter((l) => l?.startsWith('Zona: '));
    expect(labels).toEqual(['Zona: Magazzino', 'Zona: Palco', 'Zona: Piano 1 — Regia', 'Zona: Piano 2 — Regia']);
  });

  it.each([
    ['Piano 1 — Regia', ['p1'], 'Teatro_zona-Piano-1-—-Regia.pdf'],
    ['Piano 2 — Regia', ['p2'], 'Teatro_zona-Piano-2-—-Regia.pdf'],
    ['Palco', ['st'], 'Teatro_zona-Palco.pdf'],
    ['Magazzino', ['mg'], 'Teatro_zona-Magazzino.pdf'],
  ])('prints and exports exactly the switches of "%s"', async (zone, ids, filename) => {
    for (const [button, format] of [['Stampa', 'print'], ['Esporta PDF', 'pdf']] as const) {
      const setPrintRequest = vi.fn();
      openMenu(setPrintRequest);
      await act(async () => fireEvent.click(within(screen.getByRole('menu')).getByRole('menuitem', { name: `${button}: zona ${zone}` })));
      const [slot, request] = setPrintRequest.mock.calls[0] as [string, { format: string; filename: string; scope: unknown }];
      expect([slot, request.format, request.filename]).toEqual(['frontPanel', format, format === 'pdf' ? filename : '']);
      expect(printedSwitches(request.scope)).toEqual(ids);
      cleanup();
    }
  });
});
