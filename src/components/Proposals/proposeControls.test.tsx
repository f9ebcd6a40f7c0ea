import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { INSTALL_STATUS_OPTIONS } from '../../project/cables/statuses';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { CloudError } from '../../storage/cloud/cloudError';
import { ProposeChangeControl } from './ProposeChangeControl';
import { ProposeRepatchControl } from './ProposeRepatchControl';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});
afterEach(cleanup);

const send = () => screen.getByRole('button', { name: 'Invia proposta' }) as HTMLButtonElement;

describe('proposing an installation status', () => {
  it('sends only a different value, closes on success and shows why a send failed', async () => {
    const onPropose = vi.fn().mockRejectedValueOnce(new CloudError('Non hai i permessi per questa operazione.', 'rls')).mockRejectedValueOnce(new Error('boom')).mockResolvedValue({ id: 'x' });
    render(<ProposeChangeControl label="Stato posa" value="da_posare" options={INSTALL_STATUS_OPTIONS} onPropose={onPropose} />);
    expect(screen.getByText('Da posare')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Proponi modifica' }));
    const select = screen.getByRole('combobox', { name: 'Stato posa' });
    expect(send().disabled).toBe(true);
    fireEvent.change(select, { target: { value: 'posato' } });
    expect(send().disabled).toBe(false);
    for (const text of ['Non hai i permessi per questa operazione.', 'Invio proposta non riuscito.']) {
      fireEvent.click(send());
      await screen.findByText(text);
    }
    fireEvent.click(send());
    await screen.findByRole('button', { name: 'Proponi modifica' });
    expect(onPropose.mock.calls).toEqual([['posato'], ['posato'], ['posato']]);
  });
});

describe('proposing a new destination', () => {
  const devices = [device('a', 'test-box-1u', { label: 'Origine' }), device('b', 'test-box-1u', { label: 'Switch' }), device('v', 'test-box-0u', { label: 'Monitor' })];
  const moved = cable('k1', ['a', 'p1'], ['b', 'p1']);

  it('lists devices but the origin, says when a device has no port to offer, and sends the chosen port', async () => {
    const onPropose = vi.fn().mockResolvedValue({ id: 'x' });
    render(<ProposeRepatchControl cable={moved} devices={devices} connections={[moved]} onPropose={onPropose} />);
    fireEvent.click(screen.getByRole('button', { name: 'Proponi nuovo collegamento' }));
    const deviceSelect = screen.getByRole('combobox', { name: 'Seleziona dispositivo…' });
    expect(within(deviceSelect).getAllByRole('option').map((o) => o.textContent)).toEqual(['Seleziona dispositivo…', 'Monitor', 'Switch']);
    fireEvent.change(deviceSelect, { target: { value: 'v' } });
    screen.getByText('Nessuna porta compatibile e libera su questo dispositivo.');
    expect(send().disabled).toBe(true);
    fireEvent.change(deviceSelect, { target: { value: 'b' } });
    fireEvent.change(screen.getByRole('combobox', { name: 'Seleziona porta…' }), { target: { value: 'p3' } });
    fireEvent.click(send());
    await screen.findByRole('button', { name: 'Proponi nuovo collegamento' });
    expect(onPropose).toHaveBeenCalledWith(devices[1], 'p3');
  });
});
