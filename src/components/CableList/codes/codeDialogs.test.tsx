import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { cable, device, installSyntheticTypes } from '../../../project/testFixtures';
import { slackPlus } from '../BulkEditBar';
import { CodeFormatDialog } from './CodeFormatDialog';
import { templatePreviewText } from './CableCodeTemplateEditor';

let api: ProjectStoreApi;
function Capture() {
  api = useProject();
  return null;
}

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  hydrateCatalogueStores({ zones: [{ id: 'z1', name: 'Sala Regia', floor: 'Piano 1', code: 'SR' }], floors: [{ id: 'f1', name: 'Piano 1', code: 'P1' }] });
});
afterEach(cleanup);

function mount(onClose: () => void) {
  const project = {
    devices: [device('a', 'test-box-1u', { zone: 'Sala Regia', zoneId: 'z1' }), device('b', 'test-box-1u', { zone: 'Sala Regia', zoneId: 'z1' })],
    connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { code: 'P1SR-S-01' }), cable('c2', ['a', 'p2'], ['b', 'p2'], { code: 'P1SR-S-02' })],
  };
  render(
    <ProjectProvider initialProject={project as never}>
      <Capture />
      <CodeFormatDialog onClose={onClose} />
    </ProjectProvider>,
  );
}

describe('the code format dialog', () => {
  it('applies a change to new cables at once and, on closing, offers to renumber the existing ones', () => {
    let closed = 0;
    mount(() => (closed += 1));
    const dialog = screen.getByRole('dialog', { name: 'Formato sigla cavi' });
    // Remove the floor part: new codes lose "P1".
    fireEvent.click(within(dialog).getAllByRole('button', { name: 'Rimuovi' })[0]);
    expect(api.codeFormat).toEqual([{ source: 'zone', style: 'initials' }]);
    expect(within(dialog).getByText('SR-01')).toBeTruthy();
    expect(api.connections.map((c) => c.code)).toEqual(['P1SR-S-01', 'P1SR-S-02']);

    fireEvent.click(within(dialog).getByRole('button', { name: '✕ Chiudi' }));
    const prompt = screen.getByRole('dialog', { name: 'Formato sigla modificato' });
    expect(prompt.textContent).toContain('Il nuovo formato è salvato. 2 cavi già presenti avrebbero una sigla diversa.');
    fireEvent.click(within(prompt).getByRole('button', { name: 'Rigenera anche le sigle esistenti…' }));
    const regenerate = screen.getByRole('dialog', { name: 'Rigenera sigle esistenti' });
    expect(regenerate.textContent).toContain('2 cavi cambierebbero sigla.');
    expect(regenerate.textContent).toContain('P1SR-S-01 → SR-S-01');
    act(() => {
      fireEvent.click(within(regenerate).getByRole('button', { name: 'Rigenera 2 sigle' }));
    });
    expect(api.connections.map((c) => c.code)).toEqual(['SR-S-01', 'SR-S-02']);
    expect(closed).toBe(1);
  });

  it('closes without a question when nothing that numbers cables changed', () => {
    let closed = 0;
    mount(() => (closed += 1));
    fireEvent.click(screen.getByRole('button', { name: '✕ Chiudi' }));
    expect(closed).toBe(1);
    expect(screen.queryByRole('dialog', { name: 'Formato sigla modificato' })).toBeNull();
  });

  it.each([
    [{ tokens: ['SRC_ZONE', 'TYPE', 'N'], separator: '-', pad: 2 }, 'CTR-LAN-04'],
    [{ tokens: [], separator: '-' }, 'La sigla deve contenere almeno un componente.'],
    [{ tokens: ['TYPE', 'TYPE'], separator: '-' }, '"Tipo cavo" è usato più di una volta.'],
  ])('previews the template %j as %j', (template, text) => {
    expect(templatePreviewText(template)).toBe(text);
  });
});

describe('bulk slack', () => {
  it.each([
    [2, 1, 3],
    [null, 1.5, 1.5],
    [1, -3, 0],
    [undefined, -1, 0],
  ])('adds to a slack of %j the amount %j, never below zero', (current, delta, expected) => {
    expect(slackPlus(current, delta)).toBe(expected);
  });
});
