import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { getVlans, setVlans } from '../../project/catalogue/stores';
import { defaultInterface, defaultSubnet } from '../../project/network/records';
import type { NetworkInterface, ProjectState, Subnet } from '../../project/records';
import { ProjectProvider, useProject } from '../../project/store';
import { device, installSyntheticTypes, project } from '../../project/testFixtures';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { GoToProvider, useGoTo, type GoToProjectAccess } from '../GoTo/GoToProvider';
import type { GoToTarget } from '../GoTo/goToIndex';
import { NetworkPage } from './NetworkPage';

const iface = (id: string, deviceId: string, fields: Partial<NetworkInterface>): NetworkInterface => ({ ...defaultInterface(id, deviceId), ...fields });
const subnet = (id: string, fields: Partial<Subnet>): Subnet => ({ ...defaultSubnet(id), ...fields });

let state: ProjectState | null = null;
function Probe() {
  const current = useProject();
  state = current as unknown as ProjectState;
  return null;
}

function renderPage(initial: ProjectState, canEdit = true) {
  return render(
    <ConfirmProvider>
      <ProjectProvider initialProject={initial} initialCanEdit={canEdit}>
        <NetworkPage />
        <Probe />
      </ProjectProvider>
    </ConfirmProvider>,
  );
}

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setVlans([]);
  state = null;
});
afterEach(cleanup);

// The /29 with gateway .1, DHCP .4–.5, .2 designed elsewhere and .3 seen in the field.
function smallSubnetProject(): ProjectState {
  return project({
    devices: [device('cam', 'test-box-1u', { label: 'Cam' }), device('nvr', 'test-box-1u', { label: 'NVR' })],
    subnets: [subnet('s1', { name: 'Small', cidr: '10.0.0.0/29', gateway: '10.0.0.1', dhcpStart: '10.0.0.4', dhcpEnd: '10.0.0.5' }), subnet('s2', { name: 'Other', cidr: '10.0.0.0/24' })],
    networkInterfaces: [
      iface('i-cam', 'cam', { name: 'LAN', portId: 'p1', mode: 'static', subnetId: 's1' }),
      iface('i-nvr', 'nvr', { name: 'A', portId: 'p1', mode: 'static', ipv4: '10.0.0.2', subnetId: 's2' }),
      iface('i-nvr2', 'nvr', { name: 'B', portId: 'p2', mode: 'dhcp', observedIp: '10.0.0.3' }),
    ],
  });
}

const ipPlanRows = () => document.querySelectorAll('[data-role="ip-plan-row"]');

describe('the Network / IP Plan page', () => {
  it('offers the next free address of the subnet and assigns it', () => {
    renderPage(smallSubnetProject());
    expect(screen.getByText('Interfacce: 3 · Subnet: 2 · VLAN: 0 · Errori: 0 · Avvisi: 3')).toBeTruthy();
    fireEvent.click(document.querySelector('[data-key="i-cam"]')!);
    fireEvent.click(screen.getByRole('button', { name: 'Assegna prossimo libero (10.0.0.6)' }));
    expect(state!.networkInterfaces.find((i) => i.id === 'i-cam')).toMatchObject({ mode: 'static', ipv4: '10.0.0.6', subnetId: 's1' });
    expect(screen.queryByRole('button', { name: /Assegna prossimo libero/ })).toBeNull();
  });

  it('adds an interface on the first network port of a device without one and opens it', () => {
    renderPage(project({ devices: [device('sw', 'test-box-2u', { label: 'Core' })] }));
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi interfaccia' }));
    expect(state!.networkInterfaces.map((i) => [i.deviceId, i.portId, i.name])).toEqual([['sw', 'p1', 'P1']]);
    expect(screen.getByRole('dialog', { name: 'Core · P1' })).toBeTruthy();
  });

  it('creates VLAN 30 beside 10, 20 and 40, and keeps its number when 5000 is typed', () => {
    setVlans([10, 20, 40].map((n) => ({ id: `v${n}`, number: n, name: '', color: '#64748b' })));
    renderPage(project());
    fireEvent.click(screen.getByRole('tab', { name: 'VLAN' }));
    fireEvent.click(screen.getByRole('button', { name: '+ Nuova VLAN' }));
    const created = getVlans().find((v) => v.number === 30)!;
    expect(created).toMatchObject({ name: 'VLAN 30', color: '#a855f7' });
    const sheet = screen.getByRole('dialog', { name: 'VLAN 30 · VLAN 30' });
    fireEvent.change(within(sheet).getByLabelText('VLAN ID (1–4094)'), { target: { value: '5000' } });
    expect(within(sheet).getByText('ID non valido: 1–4094')).toBeTruthy();
    expect(getVlans().find((v) => v.id === created.id)!.number).toBe(30);
  });

  it('shows 200 rows, then 400, then all 450', () => {
    renderPage(project({ devices: Array.from({ length: 450 }, (_, i) => device(`d${i}`, 'test-box-1u')) }));
    expect(ipPlanRows()).toHaveLength(200);
    // Text queries: role queries walk the accessibility tree of every row, which takes seconds here.
    fireEvent.click(screen.getByText('Mostra altri (250)', { selector: 'button' }));
    expect(ipPlanRows()).toHaveLength(400);
    fireEvent.click(screen.getByText('Mostra altri (50)', { selector: 'button' }));
    expect(ipPlanRows()).toHaveLength(450);
    expect(screen.queryByText(/Mostra altri/, { selector: 'button' })).toBeNull();
  });

  it('without edit rights shows sheets read-only and adds nothing', () => {
    renderPage(smallSubnetProject(), false);
    fireEvent.click(document.querySelector('[data-key="i-cam"]')!);
    const sheet = screen.getByRole('dialog');
    expect(within(sheet).getByLabelText('Nome interfaccia')).toHaveProperty('disabled', true);
    expect(within(sheet).queryByRole('button', { name: 'Elimina' })).toBeNull();
    expect(within(sheet).queryByRole('button', { name: /Assegna prossimo libero/ })).toBeNull();
    act(() => fireEvent.click(within(sheet).getByRole('button', { name: 'Fatto' })));
    fireEvent.click(screen.getByRole('tab', { name: 'Subnet' }));
    expect(screen.queryByRole('button', { name: '+ Nuova subnet' })).toBeNull();
    expect(state!.networkInterfaces).toHaveLength(3);
  });
});

describe('arriving on the page from elsewhere', () => {
  function Reveal({ target }: { target: GoToTarget }) {
    const goTo = useGoTo()!;
    return (
      <button type="button" onClick={() => goTo.reveal(target, 'network')}>
        reveal
      </button>
    );
  }
  const access: GoToProjectAccess = {
    connectionDeviceIds: () => null,
    deviceExists: () => true,
    hiddenZoneKeys: () => [],
    widenZoneFilter: () => {},
    setZoneFilter: () => {},
    select: () => {},
    lists: () => ({}),
  };

  it.each<[GoToTarget, string, string]>([
    [{ type: 'device', id: 'cam' }, 'Cerca dispositivo, IP, MAC, hostname…', 'TV-01'],
    [{ type: 'subnet', id: 's1' }, 'Subnet', 's1'],
  ])('takes the reveal of %j into its filters', async (target, filter, value) => {
    const initial = smallSubnetProject();
    initial.devices[0] = { ...initial.devices[0], uniqueCode: 'TV-01' };
    render(
      <ConfirmProvider>
        <ProjectProvider initialProject={initial}>
          <GoToProvider setView={() => {}} access={access}>
            <Reveal target={target} />
            <NetworkPage />
          </GoToProvider>
        </ProjectProvider>
      </ConfirmProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'reveal' }));
    await waitFor(() => expect((screen.getByLabelText(filter) as HTMLInputElement).value).toBe(value));
    expect(ipPlanRows()).toHaveLength(1);
  });
});
