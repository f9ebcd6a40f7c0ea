import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDeviceType } from '../../library/deviceTypes';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { DeviceType } from '../../library/types';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { TypeEditor, type TypeEditorProject } from './TypeEditor';

const box = (extra: Partial<DeviceType> = {}): DeviceType => ({ id: 'my-box', name: 'Box', category: 'custom', width: 120, height: 60, color: '#334155', ru: 1, ports: [{ id: 'p1', label: 'P1', type: 'lan', side: 'right', offset: 0.5 }], ...extra });

function mount(type: DeviceType, project: TypeEditorProject | null = null) {
  const updateType = vi.fn();
  const view = render(
    <ConfirmProvider>
      <TypeEditor typeId={type.id} type={type} isCustom updateType={updateType} allTypes={[type, getDeviceType('switch-24p')]} onOpenDrawingEditor={vi.fn()} project={project} canonicalActionsLocked={false} layout="panel" />
    </ConfirmProvider>,
  );
  return { updateType, view };
}

const field = (label: string) => screen.getByRole('textbox', { name: label }) as HTMLInputElement;
const commit = (input: HTMLInputElement, text: string, key: 'Enter' | 'blur' | 'Escape' = 'blur') => {
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: text } });
  if (key === 'blur') fireEvent.blur(input);
  else fireEvent.keyDown(input, { key });
};

beforeEach(() => resetLibraryEntries());
afterEach(cleanup);

describe('the type form', () => {
  it.each([
    ['width "abc" reverts to the stored width', 'Larghezza', 'abc', 'blur', [], '120'],
    ['a width below 30 becomes 30 on Enter', 'Larghezza', '10', 'Enter', [{ width: 30 }], '120'],
    ['Escape leaves without committing', 'Nome', 'Other', 'Escape', [], 'Box'],
    ['a name is committed on leaving the field', 'Nome', 'Box 2', 'blur', [{ name: 'Box 2' }], 'Box'],
    ['an emptied physical width removes it', 'Larghezza rack (mm) — vuoto per lo standard', '', 'blur', [], ''],
  ] as const)('%s', (_name, label, text, key, patches, shownAfter) => {
    const { updateType } = mount(box());
    const input = field(label);
    commit(input, text, key);
    expect(updateType.mock.calls.map(([patch]) => patch)).toEqual(patches);
    // The host has not changed the type, so the field shows the stored value again.
    expect(input.value).toBe(shownAfter);
  });

  it('removes a physical width that was set when the field is emptied', () => {
    const { updateType } = mount(box({ physicalWidthMm: 440 }));
    commit(field('Larghezza rack (mm) — vuoto per lo standard'), '', 'blur');
    expect(updateType.mock.calls).toEqual([[{ physicalWidthMm: undefined }]]);
  });

  it.each([
    ['the same RU changes nothing and re-checks no rack', '1', [], 0],
    ['a new RU is taken and the racks are re-checked', '2', [{ ru: 2 }], 1],
  ])('%s', (_name, text, patches, rechecks) => {
    const project = { id: 'p', devices: [], connections: [], kitInstances: [], recheckRacks: vi.fn(), remap: vi.fn() };
    const { updateType } = mount(box(), project);
    commit(field('Unità rack (RU) — 0 se non va a rack'), text, 'Enter');
    expect(updateType.mock.calls.map(([patch]) => patch)).toEqual(patches);
    expect(project.recheckRacks).toHaveBeenCalledTimes(rechecks);
  });

  it('asks before a kit with components is turned off, and keeps it when the user declines', async () => {
    const kit = box({ compositeComponents: [{ role: 'TX', deviceTypeId: 'switch-24p' }] });
    const { updateType } = mount(kit);
    fireEvent.click(screen.getByText('Composizione kit'));
    expect(screen.getByText('Servono almeno 2 componenti (attualmente 1).')).toBeTruthy();
    const toggle = screen.getByRole('checkbox', { name: 'Prodotto composito / Kit' });
    fireEvent.click(toggle);
    expect(await screen.findByText('Disattivare "Prodotto composito" cancellerà la definizione dell’unico componente di questo kit. Continuare?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(updateType).not.toHaveBeenCalled();
    fireEvent.click(toggle);
    fireEvent.click(await screen.findByRole('button', { name: 'Conferma' }));
    await waitFor(() => expect(updateType).toHaveBeenCalledWith({ compositeComponents: undefined }));
  });

  it('shows no catalogue restore for a built-in type without override', () => {
    render(
      <ConfirmProvider>
        <TypeEditor typeId="switch-24p" type={getDeviceType('switch-24p')} isCustom={false} updateType={vi.fn()} allTypes={[]} onOpenDrawingEditor={vi.fn()} project={null} canonicalActionsLocked={false} layout="page" />
      </ConfirmProvider>,
    );
    expect(screen.getByText(/Dispositivo del catalogo — le modifiche qui restano/)).toBeTruthy();
    expect(screen.queryByRole('button', { name: '↺ Ripristina originale di catalogo' })).toBeNull();
  });
});
