import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { DeviceType, Port } from '../../library/types';
import { setVlans } from '../../project/catalogue/stores';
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
