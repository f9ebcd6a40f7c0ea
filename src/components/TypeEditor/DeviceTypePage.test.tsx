import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDeviceType } from '../../library/deviceTypes';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { saveCustomType } from '../../library/typeHistory';
import type { DeviceType, Port } from '../../library/types';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { DeviceTypePage } from './DeviceTypePage';

const port = (id: string, label = id.toUpperCase()): Port => ({ id, label, type: 'lan', side: 'right', offset: 0.5 });
const box = (extra: Partial<DeviceType> = {}): DeviceType => ({ id: 'my-box', name: 'Box', category: 'custom', width: 120, height: 60, color: '#334155', ru: 0, ports: [port('p1')], ...extra });

function mount(typeId = 'my-box') {
  const host = { onBack: vi.fn(), onSaved: vi.fn(), onDirtyChange: vi.fn(), onOpenDrawing: vi.fn(), onCloseDrawing: vi.fn() };
  render(
    <ConfirmProvider>
      <DeviceTypePage typeId={typeId} drawing={null} {...host} />
    </ConfirmProvider>,
  );
  return host;
}

const rename = (name: string) => {
  const input = screen.getByRole('textbox', { name: 'Nome' });
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: name } });
  fireEvent.blur(input);
};
const marker = () => document.querySelector('[data-role="unsaved-marker"]');

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  resetLibraryEntries();
  saveCustomType(box());
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('the device type page', () => {
  it('marks a rename as unsaved and clears the mark when the name goes back', () => {
    const host = mount();
    rename('Box 2');
    expect(marker()?.textContent).toContain('● Modifiche non salvate');
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Box 2');
    expect(host.onDirtyChange).toHaveBeenLastCalledWith(true);
    rename('Box');
    expect(marker()).toBeNull();
    expect(host.onDirtyChange).toHaveBeenLastCalledWith(false);
    expect(getDeviceType('my-box').name).toBe('Box');
  });

  it('writes nothing before Salva, then saves and closes', async () => {
    const host = mount();
    rename('Box 2');
    expect(getDeviceType('my-box').name).toBe('Box');
    fireEvent.click(screen.getByRole('button', { name: 'Salva' }));
    await waitFor(() => expect(host.onSaved).toHaveBeenCalledWith('my-box'));
    expect(getDeviceType('my-box').name).toBe('Box 2');
  });

  it('keeps a port another window added while the draft added its own', async () => {
    const host = mount();
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi porta' }));
    saveCustomType(box({ ports: [port('p1'), port('p10')] }));
    fireEvent.click(screen.getByRole('button', { name: 'Salva' }));
    await waitFor(() => expect(host.onSaved).toHaveBeenCalled());
    const ids = getDeviceType('my-box').ports.map((p) => p.id);
    expect(ids.slice(0, 2)).toEqual(['p1', 'p10']);
    expect(ids).toHaveLength(3);
  });

  it('refuses a blank name and keeps the draft', async () => {
    const host = mount();
    rename('  ');
    fireEvent.click(screen.getByRole('button', { name: 'Salva' }));
    await waitFor(() => expect(document.querySelector('[data-role="type-page-errors"]')?.textContent).toBe('Il nome del dispositivo è obbligatorio.'));
    expect(host.onSaved).not.toHaveBeenCalled();
    expect(marker()).not.toBeNull();
  });

  it('says when the type does not resolve', () => {
    const host = mount('gone');
    expect(screen.getByText('Tipo dispositivo non trovato.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '← Libreria dispositivi' }));
    expect(host.onBack).toHaveBeenCalled();
  });
});
