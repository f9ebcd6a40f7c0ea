import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../project/bundle';
import { defaultInterface } from '../../project/network/records';
import { ProjectProvider, useProject } from '../../project/store';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { buildProjectSearchIndex, searchProjectIndex } from '../CommandPalette/projectSearch';
import { useProjectWorkspaceBinding } from './useProjectWorkspaceBinding';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  hydrateCatalogueStores({ vlans: [{ id: 'vlan-10', number: 10, name: 'Cameras', color: '#38bdf8' }] });
});

describe('the search lists of the open project', () => {
  it('find a device by the address of its interface, a subnet by its network and a VLAN by its number', () => {
    const project = {
      devices: [device('cam', 'test-box-1u', { label: 'Telecamera ingresso' })],
      networkInterfaces: [{ ...defaultInterface('nif-1', 'cam'), name: 'LAN', mode: 'static' as const, ipv4: '10.0.1.10' }],
      subnets: [{ id: 'subnet-1', name: 'CCTV', cidr: '10.0.1.0/24', vlanId: 'vlan-10', gateway: '', dnsServers: [], dhcpStart: '', dhcpEnd: '', purpose: '', notes: '' }],
    };
    const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={project as never}>{children}</ProjectProvider>;
    const { result } = renderHook(() => useProjectWorkspaceBinding('proj-1', null), { wrapper });
    const index = buildProjectSearchIndex(result.current.searchLists);
    const first = (query: string) => searchProjectIndex(index, query)[0];
    expect(first('10.0.1.10')).toMatchObject({ type: 'device', id: 'cam', title: 'Telecamera ingresso', subtitle: 'LAN · 10.0.1.10' });
    expect(first('10.0.1.0/24')).toMatchObject({ type: 'subnet', id: 'subnet-1' });
    expect(first('vlan 10')).toMatchObject({ type: 'vlan', id: 'vlan-10', title: 'VLAN 10 · Cameras' });
  });

  it('list each issue with the label of its status, a status outside the list as itself', () => {
    const project = {
      issues: [
        { id: 'issue-1', number: 1, title: 'Cavo danneggiato', status: 'open' },
        { id: 'issue-2', number: 2, title: 'Rack senza alimentazione', status: 'blocked' },
        { id: 'issue-3', number: 3, title: 'Etichette mancanti', status: 'archiviata' },
      ],
    };
    const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={project as never}>{children}</ProjectProvider>;
    const { result } = renderHook(() => useProjectWorkspaceBinding('proj-1', null), { wrapper });
    expect(result.current.searchLists.issues?.map((i) => i.statusLabel)).toEqual(['Aperta', 'Bloccata', 'archiviata']);
    const hit = searchProjectIndex(buildProjectSearchIndex(result.current.searchLists), '#2')[0];
    expect(hit).toMatchObject({ type: 'issue', id: 'issue-2', title: '#2 Rack senza alimentazione', subtitle: 'Bloccata' });
  });

  it('find a cable by its code and name its ends, branch ends included', () => {
    const project = {
      devices: ['rack', 'cam', 'mon'].map((id) => device(id, 'test-box-1u', { label: id.toUpperCase() })),
      connections: [cable('cbl-1', ['rack', 'p1'], ['cam', 'p1'], { code: 'TEC-07', toEndpoints: [{ deviceId: 'mon', portId: 'p1' }] })],
    };
    const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={project as never}>{children}</ProjectProvider>;
    const { result } = renderHook(() => useProjectWorkspaceBinding('proj-1', null), { wrapper });
    const hits = searchProjectIndex(buildProjectSearchIndex(result.current.searchLists), 'tec-07');
    expect(hits[0]).toMatchObject({ type: 'connection', id: 'cbl-1', title: 'TEC-07', subtitle: 'RACK → CAM, MON' });
  });
});

describe('the workspace binding while a device is dragged', () => {
  it.each([
    ['commissioning', 'collaudo', 'Fase: Collaudo'],
    ['as_built', 'as-built', 'Fase: As-built'],
  ])('find the project in its %s phase under "Ciclo di vita"', (state, query, title) => {
    const project = { lifecycle: { state } };
    const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={project as never}>{children}</ProjectProvider>;
    const { result } = renderHook(() => useProjectWorkspaceBinding('proj-1', null), { wrapper });
    expect(searchProjectIndex(buildProjectSearchIndex(result.current.searchLists), query)[0]).toMatchObject({ type: 'lifecycle', id: state, title, subtitle: 'Ciclo di vita del progetto' });
  });

  it('stays the same object through moves and is renewed when what the lists show changes', () => {
    const project = {
      devices: ['rack', 'cam'].map((id) => device(id, 'test-box-1u', { label: id.toUpperCase() })),
      connections: [cable('cbl-1', ['rack', 'p1'], ['cam', 'p1'], { code: 'TEC-07' })],
    };
    const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={project as never}>{children}</ProjectProvider>;
    const { result } = renderHook(() => ({ binding: useProjectWorkspaceBinding('proj-1', null), store: useProject() }), { wrapper });
    // The first move makes undo possible, which the binding shows.
    act(() => void result.current.store.moveDevice('cam', 10, 10));
    const during = result.current.binding;
    for (const [x, y] of [[20, 15], [40, 30], [80, 60]]) act(() => void result.current.store.moveDevice('cam', x, y));
    expect(result.current.store.devices.find((d) => d.id === 'cam')).toMatchObject({ x: 80, y: 60 });
    expect(result.current.binding).toBe(during);

    act(() => void result.current.store.renameDevice('cam', 'Telecamera'));
    expect(result.current.binding).not.toBe(during);
    expect(result.current.binding.searchLists.devices?.map((d) => d.label)).toEqual(['RACK', 'Telecamera']);
    expect(result.current.binding.searchLists.cableRows?.[0]).toMatchObject({ cableCode: 'TEC-07', destinationLabel: 'Telecamera' });
  });
});
