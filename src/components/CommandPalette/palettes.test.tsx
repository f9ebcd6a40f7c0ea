import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { GoToProvider, type GoToProjectAccess } from '../GoTo/GoToProvider';
import { ProjectCommandPalette } from './ProjectCommandPalette';
import { DashboardCommandPalette, rankRecords } from './DashboardCommandPalette';
import { getNavigationPrefs, setNavigationPrefsOwner, updateNavigationPrefs } from './navigationPrefsStore';
import { recordRecentObject } from './navigationPrefs';
import type { FinderInput } from './scopedFinders';

beforeEach(() => setNavigationPrefsOwner('user-1'));
afterEach(() => {
  cleanup();
  setNavigationPrefsOwner(null);
  localStorage.clear();
});

const access = (setView: (v: string) => void): GoToProjectAccess => ({
  connectionDeviceIds: () => null,
  deviceExists: () => true,
  hiddenZoneKeys: () => [],
  widenZoneFilter: () => {},
  setZoneFilter: () => {},
  select: () => {},
  lists: () => LISTS,
});
const LISTS = { devices: [{ id: 'd1' }, { id: 'd2', rackId: 'r1' }], racks: [{ id: 'r1' }] };
const finder: FinderInput = {
  devices: [{ id: 'd1', label: 'Proiettore', zoneKey: 'z' }],
  cabledDeviceIds: new Set(),
  kits: [],
  resolveType: () => null,
  zoneFilter: [],
};

function renderProjectPalette(setView = vi.fn()) {
  render(
    <GoToProvider setView={setView} access={access(setView)}>
      <ProjectCommandPalette
        open
        onClose={() => {}}
        projectId="p1"
        search={{ devices: [{ id: 'd1', label: 'Proiettore', uniqueCode: 'PJ-1' }, { id: 'd2', label: 'Switch rack' }] }}
        finder={finder}
      />
    </GoToProvider>,
  );
  return { setView, input: screen.getByRole('searchbox') };
}
const groups = () => Array.from(document.querySelectorAll('[data-group]')).map((g) => g.getAttribute('data-group'));

describe('ProjectCommandPalette', () => {
  it('shows recents, finders and views for an empty or blank query', () => {
    updateNavigationPrefs((p) => recordRecentObject(p, 'p1', { type: 'device', id: 'gone', title: 'Vecchio' }));
    const { input } = renderProjectPalette();
    expect(groups()).toEqual(['recents', 'find', 'views']);
    fireEvent.change(input, { target: { value: '   ' } });
    expect(groups()).toEqual(['recents', 'find', 'views']);
    expect(screen.getByText('Non più presente')).toBeTruthy();
    fireEvent.click(screen.getByText('Vecchio'));
    expect(getNavigationPrefs().recentObjects).toEqual({});
  });

  it('jumps to a found device in its first view and records it as recent', () => {
    const { input, setView } = renderProjectPalette();
    fireEvent.change(input, { target: { value: 'switch' } });
    expect(groups()).toEqual(['device']);
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(setView).toHaveBeenCalledWith('schematic');
    expect(getNavigationPrefs().recentObjects.p1).toEqual([{ type: 'device', id: 'd2', title: 'Switch rack' }]);
  });

  it('opens a scoped finder and comes back', () => {
    renderProjectPalette();
    fireEvent.click(screen.getByText('Dispositivi isolati · 1'));
    expect(screen.getByText('Trova · Dispositivi isolati')).toBeTruthy();
    expect(screen.getByText('1 dispositivo')).toBeTruthy();
    fireEvent.click(screen.getByText('← Tutte le ricerche'));
    expect(groups()).toContain('find');
  });
});

describe('DashboardCommandPalette', () => {
  it('ranks records by their best field and drops those without a match', () => {
    const rows = [{ n: 'Museo civico' }, { n: 'Civico 2' }, { n: 'Altro' }, { n: '' }];
    expect(rankRecords(rows, (r) => [r.n], 'civico').map((r) => r.n)).toEqual(['Civico 2', 'Museo civico']);
  });

  it('keeps working with a note when clients cannot be loaded, and hides cloud projects already linked here', async () => {
    const onOpenCloud = vi.fn();
    render(
      <DashboardCommandPalette
        open
        onClose={() => {}}
        user={{ id: 'user-1' }}
        projects={[{ id: 'l1', name: 'Teatro', cloudProjectId: 'c1', cloudLinkedUserId: 'user-1' }]}
        cloudProjects={[{ id: 'c1', name: 'Teatro' }, { id: 'c2', name: 'Teatro nuovo', organizationName: 'Acme' }]}
        myOrganizations={[{ id: 'o1', name: 'Acme', role: 'admin' }]}
        loadClients={() => Promise.reject(new Error('offline'))}
        onOpenLocal={() => {}}
        onOpenCloud={onOpenCloud}
        onSection={() => {}}
      />,
    );
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'teatro' } });
    expect(await screen.findByText('non disponibili (offline o errore di rete)')).toBeTruthy();
    expect(screen.getByText('Locale · collegato al cloud')).toBeTruthy();
    expect(document.querySelectorAll('[data-group="cloud"] [data-result]')).toHaveLength(1);
    fireEvent.click(screen.getByText('Teatro nuovo'));
    expect(onOpenCloud).toHaveBeenCalledWith({ id: 'c2', name: 'Teatro nuovo', organizationName: 'Acme' });
  });
});
