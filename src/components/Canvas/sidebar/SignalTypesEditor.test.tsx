import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { getPortTypes, savePortTypeOverride } from '../../../library/portTypes';
import { ProjectProvider } from '../../../project/store';
import { PortShapeEditorHost } from '../../PortShapeEditor/PortShapeEditorHost';
import { newSignalTypeId } from './signalTypeIds';
import { SignalTypesEditor } from './SignalTypesEditor';

afterEach(() => {
  cleanup();
  resetLibraryEntries();
});

function mount() {
  render(
    <ProjectProvider initialProject={{}}>
      <SignalTypesEditor />
      <PortShapeEditorHost />
    </ProjectProvider>,
  );
}

const row = (id: string) => within(document.querySelector<HTMLElement>(`[data-role="signal-type"][data-type-id="${id}"]`)!);
const rowIds = () => [...document.querySelectorAll('[data-role="signal-type"]')].map((el) => el.getAttribute('data-type-id'));

describe('new signal type ids', () => {
  it.each([
    ['the slug of the name', 'HD Base-T', [], 'hd-base-t'],
    ['a taken slug tries the next counter value', 'HDBaseT', ['hdbaset', 'hdbaset-2'], 'hdbaset-3'],
    ['a name without letters or digits', '  ***  ', [], 'tipo-1'],
    ['a taken "tipo-1"', '!!', ['tipo-1'], 'tipo-2'],
  ])('%s', (_case, name, taken, expected) => {
    expect(newSignalTypeId(name, (id) => taken.includes(id))).toBe(expected);
  });
});

describe('the signal type editor', () => {
  it('lists every type; built-in ones cannot be deleted, custom ones can', () => {
    savePortTypeOverride('hdbaset', { label: 'HDBaseT', shortLabel: 'HDBT', connector: 'RJ45', color: '#38bdf8' });
    mount();
    expect(rowIds()).toEqual([...getPortTypes().keys()]);
    expect(rowIds()).toHaveLength(33);
    expect(row('lan').getByRole('button', { name: 'Tipo predefinito, non eliminabile' }).hasAttribute('disabled')).toBe(true);
    fireEvent.click(row('hdbaset').getByRole('button', { name: 'Elimina tipo' }));
    expect(rowIds()).not.toContain('hdbaset');
    expect(getPortTypes().has('hdbaset')).toBe(false);
  });

  it.each([
    ['Nome del tipo di segnale', 'Rete LAN', { label: 'Rete LAN' }],
    ['Sigla', 'NET', { shortLabel: 'NET' }],
    ['Connettore fisico', 'RJ45 schermato', { connector: 'RJ45 schermato' }],
    ['m max', '90', { maxLengthMeters: 90 }],
    ['m max', '-5', { maxLengthMeters: 0 }],
    ['Colore', '#ff0000', { color: '#ff0000' }],
  ])('writes "%s" = %s into the library at once', (field, value, expected) => {
    mount();
    fireEvent.change(row('lan').getByLabelText(field), { target: { value } });
    expect(getPortTypes().get('lan')).toMatchObject(expected);
    expect(getPortTypes().get('video').label).not.toBe(value);
  });

  it('an emptied "m max" clears the limit', () => {
    savePortTypeOverride('lan', { maxLengthMeters: 100 });
    mount();
    fireEvent.change(row('lan').getByLabelText('m max'), { target: { value: '' } });
    expect(getPortTypes().get('lan').maxLengthMeters).toBeNull();
  });

  it('adds and removes compatible types as chips, offering only types not yet listed', () => {
    mount();
    const choice = () => row('video').getByRole('combobox', { name: '+ aggiungi' }) as HTMLSelectElement;
    const offered = () => [...choice().options].map((o) => o.value);
    expect(offered()).not.toContain('video');
    fireEvent.change(choice(), { target: { value: 'lan' } });
    expect(getPortTypes().get('video').compatibleWith).toEqual(['lan']);
    expect(offered()).not.toContain('lan');
    const lanLabel = getPortTypes().get('lan').label;
    fireEvent.click(row('video').getByRole('button', { name: `Rimuovi ${lanLabel}` }));
    expect(getPortTypes().get('video').compatibleWith).toEqual([]);
  });

  it('creates a custom type from the name with Enter or "+ Aggiungi"; a taken id gets the next counter', () => {
    mount();
    const name = () => screen.getByLabelText('Nome nuovo tipo (es. HDBaseT)');
    expect(screen.getByRole('button', { name: '+ Aggiungi' }).hasAttribute('disabled')).toBe(true);
    fireEvent.change(name(), { target: { value: '  HDBaseT long reach ' } });
    fireEvent.keyDown(name(), { key: 'Enter' });
    expect(getPortTypes().get('hdbaset-long-reach')).toMatchObject({ label: 'HDBaseT long reach', shortLabel: 'HDBASET ', connector: '', color: '#38bdf8', maxLengthMeters: null });
    expect((name() as HTMLInputElement).value).toBe('');
    fireEvent.change(name(), { target: { value: 'HDBaseT long reach' } });
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi' }));
    expect(getPortTypes().has('hdbaset-long-reach-2')).toBe(true);
    expect(rowIds().slice(-2)).toEqual(['hdbaset-long-reach', 'hdbaset-long-reach-2']);
  });

  it('"✎ Modifica forma porta" opens the symbol editor of that type over the tab, and "← Torna" closes it', () => {
    mount();
    const editor = () => document.querySelector('[data-role="port-shape-editor"]');
    fireEvent.click(row('video').getByRole('button', { name: '✎ Modifica forma porta' }));
    expect(editor()?.getAttribute('data-type-id')).toBe('video');
    expect(screen.getByRole('heading', { name: `Forma porta — ${getPortTypes().get('video').label}` })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '← Torna' }));
    expect(editor()).toBeNull();
    expect(getPortTypes().get('video').shape?.kind).not.toBe('composite');
  });
});
