import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { denseProject, installPlanTypes, smallProject } from './testing/printFixtures';
import { ZoneReadabilityDialog, type ZonePrintRequest } from './ZoneReadabilityDialog';

const request = (format: 'print' | 'pdf'): ZonePrintRequest => ({ format, filename: 'x.pdf', zoneKeys: null });

function open(format: 'print' | 'pdf', inputs = denseProject()) {
  const onDone = vi.fn();
  const onCancel = vi.fn();
  render(<ZoneReadabilityDialog request={request(format)} inputs={inputs} onDone={onDone} onCancel={onCancel} />);
  return { onDone, onCancel };
}

beforeAll(installPlanTypes);
afterEach(cleanup);

describe('the zone readability dialog', () => {
  it('lets zones that all fit one page go on at once, without a dialog', async () => {
    const { onDone } = open('print', smallProject());
    await vi.waitFor(() => expect(onDone).toHaveBeenCalledWith(null, false));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('offers tiles split by cable group for a dense zone, and hands on the choices', async () => {
    const { onDone } = open('pdf');
    const zone = await screen.findByRole('group', { name: 'Sala' });
    expect(screen.getByText('Zone troppo grandi per una sola pagina')).toBeTruthy();
    const split = within(zone).getByRole('checkbox', { name: 'Un export separato per tipo di cavo: Rete/Dati (20), Alimentazione (20)' }) as HTMLInputElement;
    expect(split.checked).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Continua' }));
    expect(onDone).toHaveBeenCalledWith({ Sala: { kind: 'boxes', groups: ['data', 'power'] } }, false);
  });

  it('turns a print with tiles into a PDF', async () => {
    const { onDone } = open('print');
    await screen.findByRole('group', { name: 'Sala' });
    expect(screen.getByText('I riquadri si producono solo in PDF: la stampa diretta diventa un export PDF.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Esporta PDF' }));
    expect(onDone).toHaveBeenCalledWith({ Sala: { kind: 'boxes', groups: ['data', 'power'] } }, true);
  });

  it('keeps a print a print when every zone stays on one page', async () => {
    const { onDone } = open('print');
    const zone = await screen.findByRole('group', { name: 'Sala' });
    fireEvent.click(within(zone).getByRole('radio', { name: /Una sola pagina/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Continua' }));
    expect(onDone).toHaveBeenCalledWith({ Sala: { kind: 'page' } }, false);
  });

  it('cancels the whole request when a zone is left to manual print areas', async () => {
    const { onDone, onCancel } = open('pdf');
    const zone = await screen.findByRole('group', { name: 'Sala' });
    fireEvent.click(within(zone).getByRole('radio', { name: /Riquadri manuali/ }));
    expect(screen.getByText(/L'export viene annullato/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Chiudi e crea le aree' }));
    expect(onCancel).toHaveBeenCalled();
    expect(onDone).not.toHaveBeenCalled();
  });
});
