import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import type { ProjectState } from '../../../project/records';
import { installProjectNeighbours } from '../../../project/neighbours';
import { racksStore } from '../../../project/catalogue/stores';
import { ProjectProvider, useProject } from '../../../project/store';
import { cable, device, installSyntheticTypes, project } from '../../../project/testFixtures';
import { NO_ZONE } from '../../../project/zones';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { cableVerifyBlockers, deviceCommissionBlockers } from '../blockers';
import { commissioningReducer } from '../reducer';
import { issue, testRecord } from '../testFixtures';

vi.mock('../../../storage/auth/AuthProvider', async (original) => ({
  ...(await original<object>()),
  useAuthOptional: () => ({ user: { id: 'u-7', email: 'marta@cantiere.it', user_metadata: { first_name: 'Marta', last_name: 'Neri' } } }),
}));
const putAttachmentBlob = vi.hoisted(() => vi.fn(async () => 'blob-1'));
vi.mock('../../../storage/attachments', async (original) => ({ ...(await original<object>()), putAttachmentBlob }));
const { CommissioningPage } = await import('./CommissioningPage');

let state: ProjectState | null = null;
function Probe() {
  state = useProject() as unknown as ProjectState;
  return null;
}

const changeViews: string[] = [];
function renderPage(initial: ProjectState) {
  return render(
    <ConfirmProvider>
      <ProjectProvider initialProject={initial} initialCanEdit>
        <CommissioningPage onChangeView={(v) => changeViews.push(v)} />
        <Probe />
      </ProjectProvider>
    </ConfirmProvider>,
  );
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
  changeViews.length = 0;
  putAttachmentBlob.mockClear();
});
afterEach(() => {
  cleanup();
  racksStore.set([]);
});

// Alfa in the Sala with a blocking issue, Beta passed in the Regia, Gamma without zone; C1 failed
// its test, C2 from Beta (Regia) to Alfa (Sala) is untouched.
function site(): ProjectState {
  return project({
    devices: [device('d1', 'test-box-1u', { label: 'Alfa', zone: 'Sala' }), device('d2', 'test-box-1u', { label: 'Beta', zone: 'Regia', commissioningStatus: 'passed' }), device('d3', 'test-box-1u', { label: 'Gamma', zone: '' })],
    connections: [
      cable('c1', ['d3', 'p1'], ['d2', 'p1'], { code: 'C1', testRecords: [testRecord('t1', 'fail')] }),
      cable('c2', ['d2', 'p2'], ['d1', 'p2'], { code: 'C2' }),
    ],
    issues: [issue('i1', 1, { title: 'Manca alimentazione', priority: 'critical', links: [{ type: 'device', id: 'd1' }] })] as never,
  });
}

const card = (id: string) => document.querySelector(`[data-card="${id}"]`) as HTMLElement;
const figure = (id: string) => card(id).querySelector('[data-role="progress-figure"]')!.textContent;
const rowIds = (role: string) => [...document.querySelectorAll(`[data-role="${role}"]`)].map((r) => r.getAttribute('data-id'));
const chooseZone = (key: string) => fireEvent.change(screen.getByLabelText('Filtra per zona'), { target: { value: key } });

describe('the Commissioning view', () => {
  it('counts the scope, ranks the work and leads from a chip to its list', () => {
    renderPage(site());
    expect([figure('devices'), figure('cables'), figure('issues')]).toEqual(['1/3 commissionato', '0/2 completi (5 fasi)', '0/1 risolte/chiuse']);
    expect(rowIds('todo-row')).toEqual(['c1', 'd1', 'd3', 'c2']);
    expect(screen.getByRole('tab', { name: 'Da fare 4' })).toBeTruthy();

    fireEvent.click(within(card('cables')).getByRole('button', { name: /^Test FAIL/ }));
    expect(screen.getByRole('tab', { name: 'Cavi' }).getAttribute('aria-selected')).toBe('true');
    expect(rowIds('cable-row')).toEqual(['c1']);
    expect(screen.getByText('1 di 2 cavi · un cavo con diramazioni conta una volta')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: '→ Apri in Cable Schedule' }));
    expect(changeViews).toEqual(['cableList']);
  });

  it('scopes to a zone: its devices, the cables that reach them and the issues linked to them', () => {
    renderPage(site());
    chooseZone('Sala');
    expect([figure('devices'), figure('cables'), figure('issues')]).toEqual(['0/1 commissionati', '0/1 completi (5 fasi)', '0/1 risolte/chiuse']);
    expect(rowIds('todo-row')).toEqual(['d1', 'c2']);
    chooseZone('Regia');
    expect(figure('issues')).toBe('0/0 risolte/chiuse');
  });

  it('sets the overall status by hand from the device table', () => {
    renderPage(site());
    fireEvent.click(screen.getByRole('tab', { name: 'Dispositivi' }));
    fireEvent.change(screen.getByLabelText('Stato commissioning di Gamma'), { target: { value: 'passed' } });
    expect(state!.devices.find((d) => d.id === 'd3')!.commissioningStatus).toBe('passed');
    expect(figure('devices')).toBe('2/3 commissionati');
  });

  it('offers 200, then 400, then 500 of 600 open objects', () => {
    const devices = Array.from({ length: 600 }, (_, i) => device(`d${i}`, 'test-box-1u', { label: `D${i}` }));
    renderPage(project({ devices }));
    expect(document.querySelector('[role="tab"]')!.textContent).toBe('Da fare 600');
    const more = () => document.querySelector<HTMLElement>('[data-role="show-more"]');
    const shown: Array<[number, string | null]> = [];
    for (;;) {
      shown.push([rowIds('todo-row').length, more()?.textContent ?? null]);
      if (!more()) break;
      fireEvent.click(more()!);
    }
    expect(shown).toEqual([[200, 'Mostra altri (300)'], [400, 'Mostra altri (100)'], [500, null]]);
  });
});

describe('new issues from the Commissioning view', () => {
  const openSheet = () => {
    fireEvent.click(screen.getByRole('tab', { name: /^Issue/ }));
    fireEvent.click(screen.getByRole('button', { name: '+ Nuova issue' }));
  };
  const create = () => fireEvent.click(screen.getByRole('button', { name: 'Crea issue' }));

  it('refuses a blank title and dispatches nothing', () => {
    renderPage(site());
    openSheet();
    fireEvent.change(screen.getByLabelText('Titolo *'), { target: { value: '   ' } });
    create();
    expect(screen.getByText('Il titolo è obbligatorio.')).toBeTruthy();
    expect(state!.issues).toHaveLength(1);
  });

  it.each([
    ['a zone links the new issue to it', 'Sala', [{ type: 'zone', id: 'Sala' }]],
    ['the no-zone row gives no link', NO_ZONE, []],
    ['all zones give no link', '', []],
  ])('%s, and the issue names the signed-in user', async (_what, zone, links) => {
    renderPage(site());
    if (zone !== '') chooseZone(zone);
    openSheet();
    fireEvent.change(screen.getByLabelText('Titolo *'), { target: { value: 'Etichetta mancante' } });
    create();
    await waitFor(() => expect(state!.issues).toHaveLength(2));
    expect(state!.issues[1]).toMatchObject({ title: 'Etichetta mancante', links, createdBy: { id: 'u-7', name: 'Marta Neri' } });
  });

  it('keeps the issue when its photo is too large, and a second press does not make another', async () => {
    renderPage(site());
    openSheet();
    fireEvent.change(screen.getByLabelText('Titolo *'), { target: { value: 'Cavo schiacciato' } });
    const photo = new File([new Uint8Array(8)], 'foto.jpg', { type: 'image/jpeg' });
    Object.defineProperty(photo, 'size', { value: 26_214_401 });
    fireEvent.change(document.querySelector('[data-role="camera-input"]')!, { target: { files: [photo] } });
    create();
    const failure = await screen.findByRole('alert');
    expect(failure.textContent).toMatch(/^Issue creata, ma la foto non è stata salvata: File troppo grande/);
    await act(async () => create());
    expect(state!.issues.filter((i) => i.title === 'Cavo schiacciato')).toHaveLength(1);
    expect(state!.attachments).toHaveLength(0);
    expect(putAttachmentBlob).not.toHaveBeenCalled();
  });
});

// Alfa in the Sala passed but with a blocking issue; the Sala's rack has an issue of its own. C1
// only ever "not tested", C2 passed, C3 failed.
function edges(): ProjectState {
  return project({
    devices: [device('d1', 'test-box-1u', { label: 'Alfa', zone: 'Sala', commissioningStatus: 'passed' }), device('d2', 'test-box-1u', { label: 'Beta', zone: 'Regia' })],
    connections: [
      cable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'C1', testRecords: [testRecord('t1', 'not_tested')] }),
      cable('c2', ['d1', 'p2'], ['d2', 'p2'], { code: 'C2', testRecords: [testRecord('t2', 'pass')] }),
      cable('c3', ['d1', 'p3'], ['d2', 'p3'], { code: 'C3', testRecords: [testRecord('t3', 'fail')] }),
    ],
    issues: [
      issue('i1', 1, { title: 'Manca alimentazione', priority: 'critical', links: [{ type: 'device', id: 'd1' }] }),
      issue('i2', 2, { title: 'Porta armadio', links: [{ type: 'rack', id: 'r1' }] }),
    ] as never,
  });
}

describe('the Commissioning view at its edges', () => {
  const listUnder = (tab: string, filters: string, choice: string, role: string) => {
    fireEvent.click(screen.getByRole('tab', { name: new RegExp(`^${tab}`) }));
    fireEvent.click(within(screen.getByRole('group', { name: filters })).getByRole('button', { name: choice, exact: true } as never));
    return rowIds(role);
  };

  it.each([
    ['a passed device with a blocking issue is commissioned', 'Dispositivi', 'Filtra dispositivi', 'Commissionati', 'device-row', ['d1']],
    ['… and also blocked', 'Dispositivi', 'Filtra dispositivi', 'Con issue bloccante', 'device-row', ['d1']],
    ['"Senza test PASS" holds the never-tested cable, not the passed or failed ones', 'Cavi', 'Filtra cavi', 'Senza test PASS', 'cable-row', ['c1']],
  ])('%s', (_what, tab, filters, choice, role, ids) => {
    renderPage(edges());
    expect(figure('devices')).toBe('1/2 commissionato');
    expect(listUnder(tab, filters, choice, role)).toEqual(ids);
  });

  it('counts the issues of a zone’s rack without listing the rack, and keeps the health checks whole', () => {
    racksStore.set([{ id: 'r1', name: 'Armadio Sala', zone: 'Sala' }] as never);
    renderPage(edges());
    const health = () => document.querySelector('[data-role="commissioning-health"]')!.textContent;
    const before = health();
    chooseZone('Sala');
    expect(figure('issues')).toBe('0/2 risolte/chiuse');
    expect(rowIds('todo-row')).not.toContain('r1');
    expect(health()).toBe(before);
  });
});
