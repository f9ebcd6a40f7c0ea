import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getCustomType, getLibraryEntryLists, resetLibraryEntries } from '../../library/libraryEntries';
import { getTypeHistory } from '../../library/typeHistory';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { LibraryBrowserView } from '../Library/LibraryBrowserView';
import { renderLibraryDeviceForm } from './CustomDeviceForm';

const noop = () => {};
beforeEach(() => resetLibraryEntries());
afterEach(cleanup);

describe('the new-device form on the library page', () => {
  it('opens from "+ Nuovo dispositivo", needs a name, creates the type with its history on Enter and closes', () => {
    render(
      <ConfirmProvider>
        <LibraryBrowserView editor={null} onOpenType={noop} onEditorBack={noop} onEditorSaved={noop} onEditorDirtyChange={noop} onOpenDrawing={noop} onCloseDrawing={noop} renderNewDeviceForm={renderLibraryDeviceForm} />
      </ConfirmProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: '+ Nuovo dispositivo' }));
    expect(screen.getByRole('button', { name: 'Annulla' })).toBeTruthy();
    const create = screen.getByRole('button', { name: 'Crea e aggiungi alla libreria' }) as HTMLButtonElement;
    expect(create.disabled).toBe(true);

    // A rack device shows only the rack width; a free one the three sizes.
    fireEvent.change(screen.getByLabelText('RU (rack)'), { target: { value: '1' } });
    expect(screen.queryByPlaceholderText('P')).toBeNull();
    fireEvent.change(screen.getByLabelText('RU (rack)'), { target: { value: '0' } });
    fireEvent.change(screen.getByPlaceholderText('P'), { target: { value: '250' } });

    // The live face follows the sizes typed; the chosen icon goes into the type.
    const face = () => document.querySelector('[data-role="custom-device-form"] [data-role="face-preview"]')!;
    expect(face().getAttribute('data-state')).toBe('placeholder');
    fireEvent.change(screen.getByPlaceholderText('L'), { target: { value: '200' } });
    fireEvent.change(screen.getByPlaceholderText('A'), { target: { value: '40' } });
    expect(face().getAttribute('data-state')).toBe('drawn');
    expect(face().querySelector('[data-role="face-caption"]')!.textContent).toBe('200 × 40 mm');
    const icon = document.querySelector<HTMLButtonElement>('[data-role="custom-device-form"] [data-role="icon-picker"] button')!;
    fireEvent.click(icon);

    const name = screen.getByLabelText('Nome del nuovo dispositivo');
    fireEvent.change(name, { target: { value: 'Box di prova' } });
    fireEvent.keyDown(name, { key: 'Enter' });

    const created = getLibraryEntryLists().customTypes.find((t) => t.name === 'Box di prova')!;
    expect(getCustomType(created.id)).toMatchObject({ category: 'custom', physicalDepthMm: 250, physicalWidthMm: 200, icon: icon.title });
    expect(getTypeHistory(created.id)).toHaveLength(1);
    expect(screen.queryByRole('button', { name: 'Crea e aggiungi alla libreria' })).toBeNull();
    expect(screen.getByRole('button', { name: '+ Nuovo dispositivo' })).toBeTruthy();
    expect(document.querySelector(`[data-role="library-card"][data-type-id="${created.id}"]`)).toBeTruthy();
  });

  it('refuses a negative width and an empty height with a message, and creates once both are right', () => {
    render(
      <ConfirmProvider>
        <LibraryBrowserView editor={null} onOpenType={noop} onEditorBack={noop} onEditorSaved={noop} onEditorDirtyChange={noop} onOpenDrawing={noop} onCloseDrawing={noop} renderNewDeviceForm={renderLibraryDeviceForm} />
      </ConfirmProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: '+ Nuovo dispositivo' }));
    const name = screen.getByLabelText('Nome del nuovo dispositivo');
    fireEvent.change(name, { target: { value: 'Box storto' } });
    fireEvent.change(screen.getByLabelText('Larghezza'), { target: { value: '-50' } });
    fireEvent.change(screen.getByLabelText('Altezza'), { target: { value: '' } });
    const problems = () => [...screen.getByRole('alert').querySelectorAll('li')].map((li) => li.textContent);
    expect(problems()).toEqual(['Larghezza: scrivi un numero da 30 in su.', 'Altezza: scrivi un numero da 30 in su.']);
    const create = screen.getByRole('button', { name: 'Crea e aggiungi alla libreria' }) as HTMLButtonElement;
    expect(create.disabled).toBe(true);
    fireEvent.keyDown(name, { key: 'Enter' });
    expect(getLibraryEntryLists().customTypes.some((t) => t.name === 'Box storto')).toBe(false);

    fireEvent.change(screen.getByLabelText('Larghezza'), { target: { value: '50' } });
    fireEvent.change(screen.getByLabelText('Altezza'), { target: { value: '40' } });
    expect(screen.queryByRole('alert')).toBeNull();
    fireEvent.click(create);
    expect(getLibraryEntryLists().customTypes.find((t) => t.name === 'Box storto')).toMatchObject({ width: 50, height: 40 });
  });
});
