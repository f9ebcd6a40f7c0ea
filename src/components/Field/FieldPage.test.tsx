import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { setFloors, setRacks, setVlans, setZones } from '../../project/catalogue/stores';
import { installProjectNeighbours } from '../../project/neighbours';
import type { ProjectState } from '../../project/records';
import { ProjectProvider, useProject } from '../../project/store';
import { cable, device, installSyntheticTypes, project } from '../../project/testFixtures';
import { NO_ZONE } from '../../project/zones';
import { cableVerifyBlockers, deviceCommissionBlockers } from '../Commissioning/blockers';
import { commissioningReducer } from '../Commissioning/reducer';
import { issue } from '../Commissioning/testFixtures';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { GoToProvider, useGoTo, type GoToContextValue, type GoToProjectAccess } from '../GoTo/GoToProvider';
import { FieldPage } from './FieldPage';

vi.mock('../../storage/auth/AuthProvider', async (original) => ({
  ...(await original<object>()),
  useAuthOptional: () => ({ user: { id: 'u-7', email: 'marta@cantiere.it', user_metadata: {} } }),
}));

const access: GoToProjectAccess = {
  connectionDeviceIds: () => null,
  deviceExists: () => true,
  hiddenZoneKeys: () => [],
  widenZoneFilter: () => {},
  setZoneFilter: () => {},
  select: () => {},
  lists: () => ({ devices: [], connections: [], racks: [] }),
};

let goTo!: GoToContextValue;
let store!: ReturnType<typeof useProject>;
let view = '';
function Probe() {
  goTo = useGoTo()!;
  store = useProject();
  return null;
}
function Workspace() {
  const [current, setCurrent] = useState('field');
  view = current;
  return (
    <GoToProvider setView={setCurrent} access={access}>
      <Probe />
      {current === 'field' && <FieldPage />}
    </GoToProvider>
  );
}

function renderField(initial: ProjectState) {
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={initial} initialCanEdit>
        <Workspace />
      </ProjectProvider>
    </ConfirmProvider>,
  );
}

const open = (route: Parameters<GoToContextValue['goTo']>[0]) => act(() => goTo.goTo(route));
const screenName = () => document.querySelector('[data-role="field-page"]')!.getAttribute('data-screen');
const rows = (role: string) => document.querySelectorAll(`[data-role="${role}"] [data-role="field-row"]`).length;
const notFound = () => screen.queryByText(/non trovato: potrebbe essere stato eliminato\.$/)?.textContent ?? null;

let uninstall: () => void;
beforeAll(() => {
  uninstall = installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
});
afterAll(() => uninstall());
beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setRacks([]);
  setZones([]);
  setFloors([]);
  setVlans([]);
});
afterEach(cleanup);

describe('the field view', () => {
  it('lists the first 150 devices of a zone there, and every one in pages of 150 on the devices screen', () => {
    const many = Array.from({ length: 180 }, (_, i) => device(`d${i}`, 'test-box-1u', { label: `Box ${i}`, zone: 'Sala' }));
    renderField(project({ devices: [...many, device('other', 'test-box-1u', { zone: 'Regia' })] }));
    open({ screen: 'zone', id: 'Sala' });
    expect(rows('field-device-rows')).toBe(150);

    // Role queries walk every row of a long list: texts find the buttons at once.
    fireEvent.click(screen.getByText('Usa come zona di lavoro'));
    expect(screen.getByText('✓ Zona di lavoro attiva')).toBeTruthy();
    open({ screen: 'devices' });
    expect(rows('field-device-rows')).toBe(150);
    fireEvent.click(screen.getByText('Mostra altri (30)'));
    expect(rows('field-device-rows')).toBe(180);
  });

  it('starts every screen at the top, going forward and going back', () => {
    renderField(project({ devices: [device('d1', 'test-box-1u', { label: 'Alfa' })] }));
    const body = () => document.querySelector<HTMLElement>('[data-role="field-body"]')!;
    const scrolled = () => (body().scrollTop = 480);
    for (const step of [() => open({ screen: 'devices' }), () => fireEvent.click(screen.getByRole('button', { name: /^Alfa/ })), () => fireEvent.click(screen.getByRole('button', { name: 'Indietro a Dispositivi' }))]) {
      scrolled();
      expect(body().scrollTop).toBe(480);
      step();
      expect(body().scrollTop).toBe(0);
    }
    expect(screenName()).toBe('devices');
  });

  it('shows a zone\'s first 10 to-do rows and 40 cables, every one on request', () => {
    const cables = Array.from({ length: 45 }, (_, i) => cable(`c${i}`, ['a', `p${i}`], ['b', `p${i}`], { code: `C-${i}` }));
    renderField(project({ devices: [device('a', 'test-box-1u', { zone: 'Sala' }), device('b', 'test-box-1u', { zone: 'Sala' })], connections: cables }));
    open({ screen: 'zone', id: 'Sala' });
    const todo = () => document.querySelectorAll('[data-role="todo-list"] > *').length;
    expect([todo(), rows('field-cable-rows')]).toEqual([10, 40]);
    fireEvent.click(screen.getByText('Mostra tutti i 45 cavi'));
    expect(rows('field-cable-rows')).toBe(45);
    fireEvent.click(screen.getByText(/^Mostra tutti \(\d+\)$/));
    expect(todo()).toBeGreaterThan(10);
  });

  it('shows the 30 newest of 45 audit events', () => {
    const events = Array.from({ length: 45 }, (_, i) => ({ id: `e${i}`, at: `2026-03-01T10:${String(i).padStart(2, '0')}:00.000Z`, summary: `Evento ${i}`, actor: { name: 'Anna' } }));
    renderField(project({ auditEvents: events }));
    open({ screen: 'history' });
    const titles = [...document.querySelectorAll('[data-role="field-history-event"] .field-row__title')].map((e) => e.textContent);
    expect(titles).toHaveLength(30);
    expect([titles[0], titles[29]]).toEqual(['Evento 44', 'Evento 15']);
  });

  it('a device deleted while shown gives the not-found text, and back still leads home', () => {
    renderField(project({ devices: [device('d1', 'test-box-1u', { label: 'Camera' })] }));
    open({ screen: 'device', id: 'd1' });
    expect(screen.getByRole('heading', { name: 'Camera' })).toBeTruthy();
    act(() => store.removeDevice('d1'));
    expect(notFound()).toBe('Dispositivo non trovato: potrebbe essere stato eliminato.');
    fireEvent.click(screen.getByRole('button', { name: 'Indietro a Campo' }));
    expect(screenName()).toBe('home');
  });

  it('the next-to-do card replaces the device, so back skips it', () => {
    renderField(project({ devices: [device('d1', 'test-box-1u', { label: 'Alfa' }), device('d2', 'test-box-1u', { label: 'Beta' })] }));
    open({ screen: 'devices' });
    fireEvent.click(screen.getByRole('button', { name: /^Alfa/ }));
    const next = document.querySelector('[data-role="next-work"]') as HTMLElement;
    expect(next.textContent).toContain('Beta');
    fireEvent.click(next);
    expect(screen.getByRole('heading', { name: 'Beta' })).toBeTruthy();
    expect(goTo.stack.map((r) => r.screen)).toEqual(['home', 'devices', 'device']);
    fireEvent.click(screen.getByRole('button', { name: 'Indietro a Dispositivi' }));
    expect(screenName()).toBe('devices');
  });

  it('a zone that is gone is not found, and as working zone falls back to every zone', () => {
    setZones([{ id: 'z1', name: 'Sala' }]);
    renderField(project({ devices: [device('d1', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' }), device('d2', 'test-box-1u', { zone: 'Regia' })] }));
    act(() => goTo.setFieldZone('z1'));
    expect(document.querySelector('[data-role="tile-devices"] .field-tile__value')!.textContent).toBe('1');
    open({ screen: 'zone', id: 'z1' });
    act(() => setZones([]));
    expect(notFound()).toBe('Zona non trovato: potrebbe essere stato eliminato.');
    act(() => goTo.navigate({ type: 'home' }));
    expect((screen.getByLabelText('Zona di lavoro') as HTMLSelectElement).value).toBe('');
    expect(document.querySelector('[data-role="tile-devices"] .field-tile__value')!.textContent).toBe('2');
    expect(document.querySelector('[data-role="tile-devices"] .field-tile__hint')!.textContent).toBe('Tutte le zone');
  });

  it('the no-zone row shows no issues or photos, and new issues from the issues screen link no zone', () => {
    renderField(project({ devices: [device('d1', 'test-box-1u', { zone: '' })] }));
    open({ screen: 'zone', id: NO_ZONE });
    expect(document.querySelector('[data-role="object-issues"]')).toBeNull();
    expect(document.querySelector('[data-role="attachments"]')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Usa come zona di lavoro' }));
    open({ screen: 'issues' });
    fireEvent.click(screen.getByRole('button', { name: '+ Nuova issue' }));
    fireEvent.change(screen.getByLabelText('Titolo *'), { target: { value: 'Canalina' } });
    fireEvent.click(screen.getByRole('button', { name: 'Crea issue' }));
    expect((store.issues as unknown as Array<{ title: string; links: unknown[] }>).map((i) => [i.title, i.links])).toEqual([['Canalina', []]]);
  });

  it('opening a cable from another view gives [home, cable]; a tile switches the workspace view', () => {
    renderField(project({ devices: [device('d1'), device('d2')], connections: [cable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'LAN-9' })] }));
    act(() => goTo.openView('schematic'));
    open({ screen: 'connection', id: 'c1' });
    expect(view).toBe('field');
    expect(goTo.stack.map((r) => r.screen)).toEqual(['home', 'connection']);
    expect(screen.getByRole('heading', { name: 'LAN-9' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Indietro a Campo' }));
    fireEvent.click(document.querySelector('[data-role="tile-cables"]')!);
    expect(view).toBe('cableList');
  });

  it('a subnet whose CIDR does not parse shows its text alone, and VLAN 5000 is flagged', () => {
    setVlans([{ id: 'v1', number: 5000, name: 'Troppo', color: '#000' }]);
    const subnet = { id: 's1', name: 'Rotta', cidr: '10.0.0/33', vlanId: 'v1', gateway: '', dnsServers: [], dhcpStart: '', dhcpEnd: '', purpose: '', notes: '' };
    renderField(project({ subnets: [subnet] }));
    open({ screen: 'subnet', id: 's1' });
    const card = within(document.querySelector('[data-role="field-subnet"]') as HTMLElement);
    expect(card.getByText('10.0.0/33')).toBeTruthy();
    expect([card.queryByText('Maschera'), card.queryByText('Host'), card.queryByText('Uso')]).toEqual([null, null, null]);
    fireEvent.click(card.getByRole('button', { name: 'VLAN 5000 · Troppo' }));
    expect(screen.getByText('ID VLAN non valido (1–4094)')).toBeTruthy();
  });
});
