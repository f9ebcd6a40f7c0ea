import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { renderSignedIn } from '../../App/testing/SignedIn';
import { createProject, listProjects, ProjectReadError } from '../../storage';
import * as storage from '../../storage';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { LanguagePicker } from '../../i18n/LanguagePicker';
import { DashboardShell } from './DashboardShell';
import { DashboardRoot } from './DashboardRoot';
import { AboutView } from './AboutView';
import { DASHBOARD_NAV_COLLAPSED_KEY } from './dashboardNavPrefs';
import { userInitials } from './profile/userProfile';
import { layOutScrollArea } from './testing/layOutScrollArea';

/** A window whose width can change: media queries of the form "(max-width: Npx)" follow it. */
function windowOfWidth(initial: number) {
  let width = initial;
  const lists = new Set<{ query: string; listeners: Set<() => void> }>();
  window.matchMedia = ((query: string) => {
    const limit = Number(/max-width:\s*(\d+)px/.exec(query)?.[1] ?? NaN);
    const entry = { query, listeners: new Set<() => void>() };
    lists.add(entry);
    return {
      get matches() {
        return width <= limit;
      },
      media: query,
      addEventListener: (_type: string, listener: () => void) => entry.listeners.add(listener),
      removeEventListener: (_type: string, listener: () => void) => entry.listeners.delete(listener),
    };
  }) as never;
  return (next: number) =>
    act(() => {
      width = next;
      for (const entry of lists) for (const listener of entry.listeners) listener();
    });
}

const navCollapsed = () => document.querySelector('.dashboard')?.classList.contains('dashboard--nav-collapsed');

beforeEach(() => {
  freshStorageEnvironment();
});
afterEach(cleanup);

describe('the dashboard navigation', () => {
  it.each([
    [1100, null, true],
    [1100, '0', true],
    [1300, null, false],
    [1300, '1', true],
  ])('at %i px with the stored choice %s starts collapsed: %s', async (width, stored, collapsed) => {
    windowOfWidth(width);
    if (stored !== null) localStorage.setItem(DASHBOARD_NAV_COLLAPSED_KEY, stored);
    await renderSignedIn(
      <DashboardShell activeSection="projects" onChangeSection={() => {}} onOpenSearch={() => {}}>
        <p>contenuto</p>
      </DashboardShell>,
    );
    expect(navCollapsed()).toBe(collapsed);
  });

  it('on a narrow window opens only for the moment; crossing the limit applies the stored choice again', async () => {
    const resize = windowOfWidth(1300);
    await renderSignedIn(
      <DashboardShell activeSection="projects" onChangeSection={() => {}} onOpenSearch={() => {}}>
        <p>contenuto</p>
      </DashboardShell>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Riduci il menu' }));
    expect([navCollapsed(), localStorage.getItem(DASHBOARD_NAV_COLLAPSED_KEY)]).toEqual([true, '1']);
    fireEvent.click(screen.getByRole('button', { name: 'Espandi il menu' }));
    expect([navCollapsed(), localStorage.getItem(DASHBOARD_NAV_COLLAPSED_KEY)]).toEqual([false, '0']);

    resize(1100);
    expect(navCollapsed()).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Espandi il menu' }));
    expect([navCollapsed(), localStorage.getItem(DASHBOARD_NAV_COLLAPSED_KEY)]).toEqual([false, '0']);
    resize(1000);
    resize(1150);
    expect(navCollapsed()).toBe(false);
    resize(1300);
    resize(1100);
    expect(navCollapsed()).toBe(true);
  });
});

describe('the account menu', () => {
  it('shows who is signed in, reaches the personal sections and signs out', async () => {
    windowOfWidth(1300);
    const onChangeSection = vi.fn();
    const { auth } = await renderSignedIn(
      <DashboardShell activeSection="projects" onChangeSection={onChangeSection} onOpenSearch={() => {}}>
        <p>contenuto</p>
      </DashboardShell>,
    );
    const button = screen.getByRole('button', { name: 'Account: ada.rossi@example.test' });
    expect(button.textContent).toContain('AR');
    fireEvent.pointerDown(button, { button: 0, ctrlKey: false });
    const menu = await screen.findByRole('menu');
    expect(within(menu).getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['Account', 'Preferenze', 'Informazioni su Quorl', 'Esci']);
    fireEvent.click(within(menu).getByRole('menuitem', { name: 'Preferenze' }));
    expect(onChangeSection).toHaveBeenCalledWith('preferences');
    fireEvent.pointerDown(button, { button: 0, ctrlKey: false });
    fireEvent.click(await screen.findByRole('menuitem', { name: 'Account' }));
    expect(onChangeSection).toHaveBeenLastCalledWith('profile');

    fireEvent.pointerDown(button, { button: 0, ctrlKey: false });
    await act(async () => fireEvent.click(await screen.findByRole('menuitem', { name: 'Esci' })));
    expect(auth.calls.some((call) => call.method === 'signOut')).toBe(true);
  });

  it.each([
    [{ email: 'mario.bianchi@example.test' }, 'MB'],
    [{ email: 'info@example.test' }, 'IN'],
    [{ email: 'x@example.test', user_metadata: { first_name: ' Giulia ' } }, 'G'],
    [{ email: 'x@example.test', user_metadata: { first_name: 'anna', last_name: 'verdi' } }, 'AV'],
    [{ email: 'a_b-c@example.test' }, 'AB'],
    [{ email: 'ada@example.test', user_metadata: { first_name: '', last_name: '   ', phone: 3 } }, 'AD'],
    [{ email: 'lucia..neri@example.test', user_metadata: null }, 'LN'],
    [{ email: 'x@example.test', user_metadata: { last_name: 'Verdi' } }, 'V'],
  ])('initials of %j are %s', (user, initials) => {
    expect(userInitials(user)).toBe(initials);
  });
});

describe('local project rows', () => {
  beforeEach(() => {
    windowOfWidth(1300);
    return layOutScrollArea(800);
  });

  it('lists favourites first, and a failed deletion shows its error and keeps the list', async () => {
    await renderSignedIn(<DashboardRoot onOpenProject={async () => true} preProjectView="projects" setPreProjectView={() => {}} />);
    await screen.findByText('Nessun progetto ancora. Creane uno per iniziare.');
    await act(async () => {
      await createProject('Primo');
      await createProject('Secondo');
      window.dispatchEvent(new Event('quorl:project-list-changed'));
    });
    const names = () => [...document.querySelectorAll('.project-row__name')].map((n) => n.textContent);
    await waitFor(() => expect(names()).toEqual(['Secondo', 'Primo']));
    const primo = screen.getByRole('button', { name: 'Primo' }).closest('li') as HTMLElement;
    fireEvent.click(within(primo).getByRole('button', { name: 'Aggiungi ai preferiti' }));
    await waitFor(() => expect(names()).toEqual(['Primo', 'Secondo']));

    const failing = vi.spyOn(storage, 'deleteProject').mockRejectedValueOnce(new Error('bloccato'));
    fireEvent.click(within(primo).getByRole('button', { name: 'Elimina' }));
    await act(async () => fireEvent.click(await screen.findByRole('button', { name: 'Conferma' })));
    expect(await within(primo).findByRole('alert')).toHaveProperty('textContent', 'Eliminazione non riuscita.');
    expect((await listProjects()).length).toBe(2);
    failing.mockRestore();

    fireEvent.click(within(primo).getByRole('button', { name: 'Elimina' }));
    await act(async () => fireEvent.click(await screen.findByRole('button', { name: 'Conferma' })));
    await waitFor(() => expect(names()).toEqual(['Secondo']));
  });

  it('starts reading the list while the screen is first built rather than after it is drawn', async () => {
    const listing = vi.spyOn(storage, 'listProjects');
    // Effects run in the order of the tree: this one, placed first, runs before the start screen's.
    let readsWhenDrawn = -1;
    function FirstDrawn() {
      useEffect(() => {
        readsWhenDrawn = listing.mock.calls.length;
      }, []);
      return null;
    }
    await renderSignedIn(
      <>
        <FirstDrawn />
        <DashboardRoot onOpenProject={async () => true} preProjectView="projects" setPreProjectView={() => {}} />
      </>,
    );
    await screen.findByText('Nessun progetto ancora. Creane uno per iniziare.');
    expect(readsWhenDrawn).toBe(1);
    listing.mockRestore();
  });

  it('while a newer load runs, an older one that ends first shows neither its list nor the empty state', async () => {
    const answers: Array<(list: storage.ProjectMeta[]) => void> = [];
    const listing = vi.spyOn(storage, 'listProjects').mockImplementation(() => new Promise((resolve) => answers.push(resolve)));
    await renderSignedIn(<DashboardRoot onOpenProject={async () => true} preProjectView="projects" setPreProjectView={() => {}} />);
    await waitFor(() => expect(answers.length).toBeGreaterThan(0));
    act(() => window.dispatchEvent(new Event('quorl:project-list-changed')));
    const [older, newer] = answers.slice(-2);
    await act(async () => older([]));
    expect(screen.getByText('Caricamento...')).toBeTruthy();
    expect(screen.queryByText('Nessun progetto ancora. Creane uno per iniziare.')).toBeNull();
    const meta = { id: 'p1', name: 'Ultimo', createdAt: 1, updatedAt: 1 } as storage.ProjectMeta;
    await act(async () => newer([meta]));
    expect(screen.getByRole('button', { name: 'Ultimo' })).toBeTruthy();
    expect(screen.queryByText('Caricamento...')).toBeNull();
    listing.mockRestore();
  });
});

describe('opening a local project', () => {
  beforeEach(() => {
    windowOfWidth(1300);
    return layOutScrollArea(800);
  });

  it.each([
    ['a stored copy that cannot be read', async () => Promise.reject(new ProjectReadError()), 'Il progetto salvato non è leggibile: non è stato aperto.'],
    ['a project this account does not have', async () => false, 'Progetto non trovato.'],
  ])('%s shows why on its row and opens nothing', async (_case, onOpenProject, message) => {
    await renderSignedIn(<DashboardRoot onOpenProject={onOpenProject} preProjectView="projects" setPreProjectView={() => {}} />);
    await screen.findByText('Nessun progetto ancora. Creane uno per iniziare.');
    await act(async () => {
      await createProject('Guasto');
      window.dispatchEvent(new Event('quorl:project-list-changed'));
    });
    const row = (await screen.findByRole('button', { name: 'Guasto' })).closest('li') as HTMLElement;
    fireEvent.click(within(row).getByRole('button', { name: 'Guasto' }));
    expect(await within(row).findByRole('alert')).toHaveProperty('textContent', message);
    expect(screen.getByRole('heading', { name: 'Progetti' })).toBeTruthy();
  });

  it.each([
    ['a double click', async (button: HTMLElement) => {
      await act(async () => fireEvent.click(button));
      await act(async () => fireEvent.click(button));
      fireEvent.dblClick(button);
    }],
    ['two clicks before the page is drawn again', async (button: HTMLElement) => {
      act(() => {
        fireEvent.click(button);
        fireEvent.click(button);
      });
    }],
  ])('"Crea" makes one project for %s', async (_case, clickTwice) => {
    let opened = 0;
    // Opening waits, as it does while a real project loads: the form is still there to be clicked.
    await renderSignedIn(<DashboardRoot onOpenProject={() => new Promise<boolean>(() => void (opened += 1))} preProjectView="projects" setPreProjectView={() => {}} />);
    await screen.findByText('Nessun progetto ancora. Creane uno per iniziare.');
    fireEvent.click(screen.getByRole('button', { name: '+ Nuovo progetto' }));
    fireEvent.change(screen.getByPlaceholderText('Nome progetto...'), { target: { value: 'Teatro' } });
    await clickTwice(screen.getByRole('button', { name: 'Crea' }));
    await waitFor(() => expect(opened).toBe(1));
    expect((await listProjects()).map((p) => p.name)).toEqual(['Teatro']);
  });
});

describe('the about page', () => {
  it('fetches the licence notices once, and keeps a failure without fetching again', async () => {
    const fetchMock = vi.fn(async (_url: unknown) => new Response('nope', { status: 404 }));
    vi.stubGlobal('fetch', fetchMock);
    await renderSignedIn(<AboutView onNavigate={() => {}} />);
    const details = document.querySelector('details') as HTMLDetailsElement;
    const toggle = async (open: boolean) => {
      details.open = open;
      await act(async () => details.dispatchEvent(new Event('toggle')));
    };
    await toggle(true);
    expect(await screen.findByText('Impossibile caricare le licenze.')).toBeTruthy();
    await toggle(false);
    await toggle(true);
    expect(screen.getByText('Impossibile caricare le licenze.')).toBeTruthy();
    // The page's other requests (the current terms) go to the backend, not to the notices.
    expect(fetchMock.mock.calls.filter(([url]) => url === '/third-party-notices.txt')).toHaveLength(1);
    vi.unstubAllGlobals();
  });
});

describe('the language picker', () => {
  it('offers every language in its own script and direction, and chooses only another one', async () => {
    const onChoose = vi.fn();
    await renderSignedIn(<LanguagePicker onChoose={onChoose} />);
    const arabic = screen.getByRole('radio', { name: 'العربية' });
    expect(arabic.closest('label')?.getAttribute('dir')).toBe('rtl');
    expect(screen.getAllByRole('radio')).toHaveLength(49);
    fireEvent.click(arabic);
    expect(onChoose).toHaveBeenCalledWith('ar');
  });
});
