import { useEffect } from 'react';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider, useProject } from '../../project/store';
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

/** Selects a cable, as a click on its row does, and lets the test read the project. */
function SelectCable({ id, seen }: { id: string; seen: { codes?: () => Record<string, unknown> } }) {
  const project = useProject();
  seen.codes = () => Object.fromEntries(project.connections.map((c) => [c.id, [c.code, c.lengthMeters ?? null]]));
  const { select } = project;
  useEffect(() => select({ kind: 'connection', id }), [select, id]);
  return null;
}

function mount(project: object, selected?: { id: string; seen: { codes?: () => Record<string, unknown> } }) {
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={project as never}>
        <Commands />
        {selected && <SelectCable {...selected} />}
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

describe('refused edits in the Cable Schedule', () => {
  const project = {
    devices: [device('a'), device('b')],
    connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { code: 'PA-01', lengthMeters: 12.5 }), cable('c2', ['a', 'p2'], ['b', 'p2'], { code: 'SA-02' })],
  };
  const open = () => {
    const seen: { codes?: () => Record<string, unknown> } = {};
    mount(project, { id: 'c1', seen });
    return { seen, panel: screen.getByRole('textbox', { name: 'Codice cavo' }).closest('[data-role="cable-detail"]') as HTMLElement };
  };
  const alertText = () => screen.getByRole('alert').textContent;

  it.each([
    ['a text that is no number', 'abc', 'Lunghezza (m): "abc" non è un numero. Resta il valore salvato.'],
    ['a negative length', '-3', 'Lunghezza (m): "-3" è negativo, serve un numero da 0 in su. Resta il valore salvato.'],
    ['a lone minus sign', '-', 'Lunghezza (m): "-" è negativo, serve un numero da 0 in su. Resta il valore salvato.'],
  ])('%s is refused with its message and the saved length stays, even after the field was emptied first', (_case, typed, message) => {
    const { seen, panel } = open();
    const length = within(panel).getByRole('textbox', { name: 'Lunghezza (m)' }) as HTMLInputElement;
    fireEvent.focus(length);
    fireEvent.change(length, { target: { value: '' } });
    fireEvent.change(length, { target: { value: typed } });
    expect(alertText()).toBe(message);
    expect(length.getAttribute('aria-invalid')).toBe('true');
    fireEvent.blur(length);
    expect(seen.codes!().c1).toEqual(['PA-01', 12.5]);
    expect(length.value).toBe('12,5');
    expect(length.hasAttribute('aria-invalid')).toBe(false);
  });

  it('stores a length typed over the saved one, and an emptied field as no length', () => {
    const { seen, panel } = open();
    const length = within(panel).getByRole('textbox', { name: 'Lunghezza (m)' });
    fireEvent.focus(length);
    fireEvent.change(length, { target: { value: '7,25' } });
    fireEvent.blur(length);
    expect(seen.codes!().c1).toEqual(['PA-01', 7.25]);
    fireEvent.focus(length);
    fireEvent.change(length, { target: { value: '' } });
    fireEvent.blur(length);
    expect(seen.codes!().c1).toEqual(['PA-01', null]);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('refuses a code another cable has, says so, and gives back the code held before the edit', () => {
    const { seen, panel } = open();
    const code = within(panel).getByRole('textbox', { name: 'Codice cavo' }) as HTMLInputElement;
    fireEvent.focus(code);
    for (const typed of ['S', 'SA', 'SA-', 'SA-0', 'SA-02']) fireEvent.change(code, { target: { value: typed } });
    expect(alertText()).toBe('La sigla "SA-02" è già utilizzata da un altro cavo. Resta la sigla salvata.');
    expect([code.value, code.getAttribute('aria-invalid')]).toEqual(['SA-02', 'true']);
    fireEvent.blur(code);
    expect(seen.codes!()).toEqual({ c1: ['PA-01', 12.5], c2: ['SA-02', null] });
    expect(code.value).toBe('PA-01');

    // A free code typed the same way is kept.
    fireEvent.focus(code);
    for (const typed of ['S', 'SA', 'SA-', 'SA-0', 'SA-03']) fireEvent.change(code, { target: { value: typed } });
    fireEvent.blur(code);
    expect(seen.codes!().c1).toEqual(['SA-03', 12.5]);
  });
});
