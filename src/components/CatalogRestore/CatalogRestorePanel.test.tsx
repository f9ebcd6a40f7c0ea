import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { getLiveDeviceType } from '../../library/deviceTypes';
import { resetLibraryEntries, writeCustomType } from '../../library/libraryEntries';
import type { CatalogRestorePlan } from '../../library/restore/catalogRestore';
import type { Port } from '../../library/types';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { CatalogRestorePanel } from './CatalogRestorePanel';

const port = (id: string, label: string, type = 'lan'): Port => ({ id, label, type, side: 'left', offset: 0.5 });
const missing = (id: string, label: string) => ({ typeId: 'custom-box', typeName: 'Box', portId: id, cables: id === 'b' ? 1 : 2, deviceIds: ['d1'], definition: port(id, label), labelClash: false });

beforeEach(() => {
  resetLibraryEntries();
  writeCustomType({ id: 'custom-box', name: 'Box', category: 'custom', width: 100, height: 50, color: '#fff', ru: 0, ports: [port('a', 'A'), port('c', 'C', 'dante')] });
});

function renderPanel(plan: CatalogRestorePlan, onAcceptLive = vi.fn(() => false)) {
  render(
    <ConfirmProvider>
      <CatalogRestorePanel plan={plan} scope={null} canEdit onAcceptLive={onAcceptLive} />
    </ConfirmProvider>,
  );
  return onAcceptLive;
}

describe('catalogue restore panel', () => {
  it('shows nothing for an empty plan', () => {
    renderPanel({ diverged: [], missingPorts: [], missingTypes: [] });
    expect(screen.queryByText(/non coincide/)).toBeNull();
  });

  it('restores every missing port after asking, adding only, and lists each result', async () => {
    renderPanel({ diverged: [], missingTypes: [], missingPorts: [missing('b', 'B'), missing('c', 'C')] });
    expect(screen.getByText(/Box: la porta B \(lan\) non è nella libreria attuale\./).textContent).toContain('(1 cavo)');
    fireEvent.click(screen.getByRole('button', { name: 'Ripristina tutto nella libreria' }));
    expect(await screen.findByText('Aggiungere alla libreria attuale: Box · porta B (lan); Box · porta C (lan)? Si aggiunge soltanto: nulla di esistente viene modificato e i cavi non cambiano.')).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'Ripristina nella libreria' }).at(-1)!);
    expect(await screen.findByText('Ripristinato nella libreria: Box · porta B (lan).')).toBeTruthy();
    expect(screen.getByText('Non ripristinato: Box · porta C (lan) — nella libreria esiste già una porta con lo stesso id ma diversa.')).toBeTruthy();
    expect(getLiveDeviceType('custom-box')?.ports.map((p) => `${p.id}:${p.type}`)).toEqual(['a:lan', 'c:dante', 'b:lan']);
  });

  it('adopts the library definition through the overview, saying so when that failed', async () => {
    const item = { typeId: 'custom-box', typeName: 'Box', portId: 'a', cables: 3, deviceIds: ['d1'], reference: { label: 'A', type: 'audio' }, current: { label: 'A', type: 'lan' }, currentDefinition: port('a', 'A') };
    const onAcceptLive = renderPanel({ diverged: [item], missingPorts: [], missingTypes: [] });
    expect(screen.getByText(/Box: il progetto usava la porta A \(audio\), la libreria ora la definisce A \(lan\)\./)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Usa la definizione della libreria' }));
    fireEvent.click((await screen.findAllByRole('button', { name: 'Usa la definizione della libreria' })).at(-1)!);
    expect(await screen.findByText('Non ripristinato: Box · porta A (audio) — la libreria attiva è cambiata, riapri la scheda e riprova.')).toBeTruthy();
    expect(onAcceptLive).toHaveBeenCalledWith(item);
  });
});
