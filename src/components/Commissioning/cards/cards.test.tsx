import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { installProjectNeighbours } from '../../../project/neighbours';
import type { Connection, ProjectState } from '../../../project/records';
import { ProjectProvider, useProject } from '../../../project/store';
import { cable, device, installSyntheticTypes, project } from '../../../project/testFixtures';
import { cableVerifyBlockers, deviceCommissionBlockers } from '../blockers';
import { commissioningReducer } from '../reducer';
import { issue, testRecord } from '../testFixtures';

vi.mock('../../../storage/auth/AuthProvider', async (original) => ({
  ...(await original<object>()),
  useAuthOptional: () => ({ user: { id: 'u-7', email: 'marta@cantiere.it', user_metadata: {} } }),
}));
const { CableCommissioning } = await import('./CableCommissioning');
const { DeviceCommissioning } = await import('./DeviceCommissioning');
const { CableTestForm } = await import('./CableTestForm');

let state: ProjectState | null = null;
function Probe() {
  state = useProject() as unknown as ProjectState;
  return null;
}
let uninstall: () => void;
beforeAll(() => {
  uninstall = installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
});
afterAll(() => uninstall());
beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  state = null;
});
afterEach(cleanup);

const opened: unknown[] = [];
function CableCard({ id, onRecordTest = () => {} }: { id: string; onRecordTest?: () => void }) {
  const { connections } = useProject();
  return <CableCommissioning connection={connections.find((c) => c.id === id)!} onRecordTest={onRecordTest} onOpenRef={(ref) => opened.push(ref)} />;
}
function DeviceCard({ id }: { id: string }) {
  const { devices } = useProject();
  return <DeviceCommissioning device={devices.find((d) => d.id === id)!} onOpenRef={(ref) => opened.push(ref)} />;
}

function renderWith(initial: ProjectState, card: ReactElement, options: { canEdit?: boolean; role?: string } = {}) {
  return render(
    <ProjectProvider initialProject={initial} initialCanEdit={options.canEdit ?? true} initialAccessRole={options.role}>
      {card}
      <Probe />
    </ProjectProvider>,
  );
}

const twoDevices = (fields: Partial<Connection>, extra: Partial<ProjectState> = {}) =>
  project({ devices: [device('d1', 'test-box-1u', { label: 'Alfa' }), device('d2', 'test-box-1u', { label: 'Beta' })], connections: [cable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'C1', ...fields })], ...extra });

describe('the cable card', () => {
  it.each([
    ['nothing done', {}, 'Segna posato', { installStatus: 'posato' }],
    ['laid', { installStatus: 'posato' }, 'Segna terminato', { terminationStatus: 'terminato' }],
    ['terminated', { installStatus: 'posato', terminationStatus: 'terminato' }, 'Segna etichettato', { labelStatus: 'etichettato' }],
  ])('offers the next step when %s', (_what, fields, button, written) => {
    renderWith(twoDevices(fields as Partial<Connection>), <CableCard id="c1" />);
    fireEvent.click(screen.getByRole('button', { name: button }));
    expect(state!.connections[0]).toMatchObject(written);
  });

  it('opens the test form when only the test is missing before the verification', () => {
    const record = vi.fn();
    renderWith(twoDevices({ installStatus: 'posato', terminationStatus: 'terminato', labelStatus: 'etichettato' }), <CableCard id="c1" onRecordTest={record} />);
    fireEvent.click(screen.getByRole('button', { name: 'Registra test' }));
    expect(record).toHaveBeenCalledTimes(1);
  });

  it('verifies a tested cable in the signed-in user’s name, and refuses while a blocking issue is open', () => {
    const done = { installStatus: 'posato', terminationStatus: 'terminato', labelStatus: 'etichettato', testRecords: [testRecord('t1', 'pass')] } as Partial<Connection>;
    const blocked = renderWith(twoDevices(done, { issues: [issue('i1', 3, { priority: 'critical', links: [{ type: 'connection', id: 'c1' }] })] as never }), <CableCard id="c1" />);
    expect((screen.getByRole('button', { name: 'Segna verificato' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByRole('alert').textContent).toContain('#3');
    blocked.unmount();
    renderWith(twoDevices(done), <CableCard id="c1" />);
    fireEvent.click(screen.getByRole('button', { name: 'Segna verificato' }));
    expect(state!.connections[0]).toMatchObject({ verifyStatus: 'verificato', verifiedBy: { id: 'u-7', name: 'marta@cantiere.it' } });
    expect(screen.getByText(/marta@cantiere\.it$/)).toBeTruthy();
  });

  it('keeps a partly laid cable open and says its laying is mixed', () => {
    const segments = [{ id: 's', startFraction: 0.5, endFraction: 1, overrides: { installStatus: 'da_posare' } }];
    renderWith(twoDevices({ installStatus: 'posato', segments } as Partial<Connection>), <CableCard id="c1" />);
    expect(screen.getByRole('button', { name: 'Segna posato' })).toBeTruthy();
    expect(screen.getByText('Posa mista: tratti o diramazioni hanno stati diversi (dettaglio in Cable Schedule).')).toBeTruthy();
  });

  it.each([
    ['a technician is sent to the Cable Schedule', 'technician', 'Per proporre un cambio di stato usa Cable Schedule.'],
    ['a viewer reads only', 'viewer', 'Progetto in sola lettura.'],
  ])('%s', (_what, role, hint) => {
    renderWith(twoDevices({}), <CableCard id="c1" />, { canEdit: false, role });
    expect(screen.getByText(hint)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Segna posato' })).toBeNull();
    expect((screen.getByLabelText('Stato posa') as HTMLSelectElement).disabled).toBe(true);
  });
});

describe('the device card', () => {
  it('refuses to commission a device with a failed cable and links the cable', () => {
    renderWith(twoDevices({ testRecords: [testRecord('t1', 'fail')] }), <DeviceCard id="d1" />);
    const button = screen.getByRole('button', { name: '✓ Segna commissionato' }) as HTMLButtonElement;
    expect(button.disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Cavo C1 con test FAIL' }));
    expect(opened.at(-1)).toEqual({ type: 'connection', id: 'c1' });
  });

  it('commissions a device without blockers and stamps the step changes with the signed-in user', () => {
    renderWith(twoDevices({}), <DeviceCard id="d2" />);
    fireEvent.click(screen.getByRole('group', { name: 'Installazione' }).querySelector('[aria-pressed="false"]:nth-child(2)')!);
    expect(state!.devices[1].commissioning).toMatchObject({ install: 'done', updatedBy: { id: 'u-7', name: 'marta@cantiere.it' } });
    fireEvent.click(screen.getByRole('button', { name: '✓ Segna commissionato' }));
    expect(state!.devices[1].commissioningStatus).toBe('passed');
    expect(screen.queryByRole('button', { name: '✓ Segna commissionato' })).toBeNull();
  });
});

describe('the cable test form', () => {
  function TestForm({ id }: { id: string }) {
    const { connections } = useProject();
    return <CableTestForm connection={connections.find((c) => c.id === id)!} onClose={() => {}} />;
  }
  const branch = (n: number) => ({ id: `br-${n}`, deviceId: 'd2', portId: `p${n + 1}` });

  it.each([
    ['a cable without code is titled without a trailing space', { code: '' }, 'Test cavo', null],
    ['a cable without branches offers no run', { code: 'C1' }, 'Test cavo C1', null],
    ['two branches offer the whole cable and three runs', { code: 'C1', toEndpoints: [branch(1), branch(2)] }, 'Test cavo C1', ['Cavo intero (tutte le destinazioni)', 'Solo principale', 'Solo diramazione 1', 'Solo diramazione 2']],
  ])('%s', (_what, fields, title, runs) => {
    renderWith(twoDevices(fields as Partial<Connection>), <TestForm id="c1" />);
    expect(screen.getByRole('heading').textContent).toBe(title);
    const run = screen.queryByLabelText('Tratta testata') as HTMLSelectElement | null;
    expect(run ? [...run.options].map((o) => o.textContent) : null).toEqual(runs);
  });

  it('saves the record for the chosen run in the signed-in user’s name', () => {
    renderWith(twoDevices({ code: 'C1', toEndpoints: [branch(1)] } as Partial<Connection>), <TestForm id="c1" />);
    fireEvent.click(screen.getByRole('button', { name: 'FAIL' }));
    fireEvent.change(screen.getByLabelText('Tratta testata'), { target: { value: 'primary' } });
    fireEvent.change(screen.getByLabelText('Valore'), { target: { value: '12' } });
    fireEvent.click(screen.getByRole('button', { name: 'Salva test' }));
    expect(state!.connections[0].testRecords).toEqual([
      expect.objectContaining({ result: 'fail', target: 'primary', method: 'continuity', measurements: [{ label: '', value: '12', unit: '' }], testedBy: { id: 'u-7', name: 'marta@cantiere.it' } }),
    ]);
  });
});
