import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { librarySync, resetLibrarySyncForTests, type LibraryStatus } from '../../library/sync/librarySync';
import { FakeLibraryBackend } from '../../library/sync/testing/fakeLibraryBackend';
import { ORG_SCOPE, SCOPE } from '../../library/sync/testing/engineHarness';
import { LibraryConflictsPanel } from './LibraryConflictsPanel';

const EMPTY: LibraryStatus = {
  scope: SCOPE,
  syncEnabled: true,
  scopeSynced: true,
  pending: { new: 0, modified: 0, deleted: 0 },
  conflicts: [],
  unassigned: [],
  failed: [],
  imagesDropped: [],
  lastSyncAt: 1,
  lastError: null,
  persistError: null,
  archived: 0,
};

let shown: LibraryStatus = EMPTY;
function showStatus(status: Partial<LibraryStatus>) {
  shown = { ...EMPTY, ...status };
  vi.spyOn(librarySync, 'status').mockImplementation(() => shown);
  render(<LibraryConflictsPanel />);
}
const open = () => fireEvent.click(screen.getByRole('button', { name: /^Libreria dispositivi:/ }));
const loose = (id: string, flag?: object) => ({ kind: 'custom_device' as const, id, data: { id }, origin: 'no-scope' as const, flag });

beforeEach(() => resetLibraryEntries());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('the library panel', () => {
  it.each<[string, Partial<LibraryStatus>, string | null]>([
    ['nothing to choose', {}, null],
    ['only a sync error', { lastError: { scope: SCOPE, code: 'network', message: 'x', at: 1 } }, null],
    ['unassigned entries before the scope synced', { scopeSynced: false, unassigned: [loose('a')] }, null],
    ['one failed entry', { failed: [{ kind: 'custom_device', id: 'a', state: 'new', code: '22P02', message: 'm', at: 1 }] }, 'Libreria dispositivi: 1 elemento richiede una scelta'],
    [
      'one of every kind',
      {
        conflicts: [{ scope: SCOPE, kind: 'custom_device', id: 'c', type: 'edit_edit', local: {}, remote: {} }],
        failed: [{ kind: 'custom_device', id: 'f', state: 'new', code: '22P02', message: 'm', at: 1 }],
        imagesDropped: [{ kind: 'custom_device', id: 'i', at: 1 }],
        persistError: { at: 1, message: 'full' },
        unassigned: [loose('u'), loose('s', { staleDeleted: SCOPE })],
      },
      'Libreria dispositivi: 6 elementi richiedono una scelta',
    ],
  ])('counts %s', (_case, status, label) => {
    showStatus(status);
    const button = screen.queryByRole('button', { name: /^Libreria dispositivi:/ });
    expect(button?.textContent ?? null).toBe(label);
  });

  it('offers the two choices each conflict type calls for, and resolves in the conflict\'s scope', () => {
    const types = ['edit_edit', 'edit_vs_remote_delete', 'delete_vs_remote_edit', 'create_create', 'recreate_vs_deleted'] as const;
    const resolve = vi.spyOn(librarySync, 'resolveConflict').mockReturnValue(true);
    showStatus({ conflicts: types.map((type) => ({ scope: ORG_SCOPE, kind: 'device_type_override', id: type, type, local: {}, remote: {} })) });
    open();
    const rows = screen.getAllByRole('listitem').map((row) => within(row).getAllByRole('button').map((b) => b.textContent));
    expect(rows).toEqual([
      ['Tieni la mia', 'Usa quella del cloud'],
      ['Ripristina la mia', 'Lascia eliminata'],
      ['Mantieni l’eliminazione', 'Usa quella del cloud'],
      ['Tieni la mia', 'Usa quella del cloud'],
      ['Ripristina la mia', 'Lascia eliminata'],
    ]);
    expect(screen.getByText('Ripristinato qui all’originale, ma nel cloud è stato modificato.')).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'Lascia eliminata' })[1]);
    expect(resolve).toHaveBeenCalledWith('device_type_override', 'recreate_vs_deleted', 'remote', ORG_SCOPE);
  });

  it('lists 20 rows per section and counts the rest; assigning all takes only those not differing from the cloud', () => {
    const unassigned = [...Array.from({ length: 21 }, (_, i) => loose(`u${i}`)), loose('diff', { differsFrom: ORG_SCOPE })];
    const failed = Array.from({ length: 25 }, (_, i) => ({ kind: 'custom_device' as const, id: `f${i}`, state: 'new' as const, code: '22P02', message: 'm', at: 1 }));
    showStatus({ scope: ORG_SCOPE, unassigned, failed });
    open();
    expect(screen.getByText('Modifiche locali non assegnate (22)')).toBeTruthy();
    expect(screen.getByText('…e altre 2.')).toBeTruthy();
    expect(screen.getByText('…e altre 5.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Assegna tutte alla libreria dell’organizzazione (21)' })).toBeTruthy();
    expect(screen.getByText('Quelle diverse da ciò che c’è nel cloud vanno assegnate una per una.')).toBeTruthy();
    cleanup();
    showStatus({ scope: null, unassigned: [loose('a'), loose('b')], failed: failed.slice(0, 21) });
    open();
    expect(screen.getByText('…e un’altra.')).toBeTruthy();
    expect((screen.getByRole('button', { name: 'Assegna tutte alla libreria personale (2)' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getAllByRole('button', { name: 'Assegna' }).every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
  });

  it('shows a real conflict of the library and hides once the user chose', async () => {
    vi.restoreAllMocks();
    const backend = new FakeLibraryBackend();
    backend.writeDirect(SCOPE, 'custom_device', 'cam', { id: 'cam', name: 'Cloud' });
    resetLibrarySyncForTests({ transport: backend.connect('user-1') });
    await act(async () => {
      librarySync.setScope(SCOPE);
      await librarySync.sync();
    });
    librarySync.put('custom_device', 'cam', { id: 'cam', name: 'Mine' });
    backend.writeDirect(SCOPE, 'custom_device', 'cam', { id: 'cam', name: 'Theirs' });
    render(<LibraryConflictsPanel />);
    await act(async () => void (await librarySync.sync()));
    open();
    expect(screen.getByText('Modificato qui e, in modo diverso, nel cloud.')).toBeTruthy();
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Tieni la mia' }));
      await librarySync.sync();
    });
    expect(screen.queryByRole('button', { name: /^Libreria dispositivi:/ })).toBeNull();
    expect(backend.rowOf(SCOPE, 'custom_device', 'cam')?.data).toEqual({ id: 'cam', name: 'Mine' });
  });
});
