import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider } from '../../project/store';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { useRegisteredCommands } from '../CommandPalette/registeredCommands';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { CableListPage } from './CableListPage';

function Commands() {
  const commands = useRegisteredCommands();
  return (
    <ul aria-label="commands">
      {commands.map((c) => (
        <li key={c.key} data-disabled={String(!!c.disabled)} data-group={c.group}>
          <button type="button" onClick={c.run}>{c.label}</button>
        </li>
      ))}
    </ul>
  );
}

function mount(project: object) {
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={project as never}>
        <Commands />
        <CableListPage onGoToSchema={() => {}} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
}

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  hydrateCatalogueStores({ zones: [{ id: 'z1', name: 'Sala' }] });
  localStorage.clear();
});
afterEach(cleanup);

describe('the Cable Schedule page', () => {
  it('shows a refused spare cable as a notice and creates nothing', () => {
    mount({ devices: [device('a', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' })], connections: [], cableCodeTemplate: { tokens: ['SRC_ZONE', 'TYPE', 'N'], separator: '-', pad: 2 } });
    fireEvent.click(screen.getByRole('button', { name: '+ Cavo spare' }));
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Aggiungi' }));
    expect(screen.getByRole('alert').textContent).toBe('Impossibile creare il cavo: manca il codice per "Zona partenza".');
    expect(screen.getByText('0 / 0 cavi')).toBeTruthy();
  });

  it('registers its export command in the view group, disabled without cables, opening the export dialog', () => {
    mount({ devices: [device('a'), device('b')], connections: [] });
    expect(screen.getByRole('button', { name: 'Cable Schedule (cavi filtrati)…' }).closest('li')!.dataset).toMatchObject({ disabled: 'true', group: 'view' });
    cleanup();
    mount({ devices: [device('a'), device('b')], connections: [cable('c1', ['a', 'p1'], ['b', 'p1'])] });
    fireEvent.click(screen.getByRole('button', { name: 'Cable Schedule (cavi filtrati)…' }));
    const dialog = screen.getByRole('dialog', { name: 'Esporta / Stampa Cable Schedule' });
    expect(within(dialog).getByText('Tutti i visibili (1)')).toBeTruthy();
    // Printing and PDF come from the workspace; without them the dialog offers the files only.
    expect(within(dialog).queryByRole('button', { name: '🖨 Stampa' })).toBeNull();
  });
});
