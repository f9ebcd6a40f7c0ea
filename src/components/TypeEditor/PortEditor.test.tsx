import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { getPortTypes } from '../../library/portTypes';
import type { Port } from '../../library/types';
import type { PortUsage } from '../../typeEditor/portUsageScan';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { PortEditor } from './PortEditor';

const PORTS: Port[] = [
  { id: 'in', label: 'IN', type: 'audio', side: 'left', offset: 0.5 },
  { id: 'out', label: 'OUT', type: 'audio', side: 'right', offset: 0.5 },
];
const NO_USE: PortUsage = { complete: true, incompleteReasons: [], projects: [], projectCount: 0, connectionCount: 0 };

afterEach(cleanup);

describe('removing a port of a library type from the port list editor', () => {
  it.each([
    { name: 'an unreferenced port goes', scanUsage: () => Promise.resolve(NO_USE), removed: true, message: null },
    { name: 'a failed scan cancels', scanUsage: () => Promise.reject(new Error('rete assente')), removed: false, message: 'Impossibile verificare quali progetti usano questa porta (rete assente). Eliminazione annullata.' },
    { name: 'without a scan nothing can tell', scanUsage: undefined, removed: false, message: 'Questa porta non può essere eliminata da qui: non è possibile stabilire quali cavi la usano.' },
  ])('$name', async ({ scanUsage, removed, message }) => {
    const onChange = vi.fn();
    render(
      <ConfirmProvider>
        <PortEditor ports={PORTS} onChange={onChange} portTypes={getPortTypes()} devices={[]} connections={[]} scope={{ kind: 'type', typeId: 'amp' }} scanUsage={scanUsage} />
      </ConfirmProvider>,
    );
    fireEvent.click(within(document.querySelector('[data-port-id="out"]') as HTMLElement).getByRole('button', { name: 'Rimuovi porta' }));
    if (message) expect(await screen.findByText(message)).toBeTruthy();
    else await vi.waitFor(() => expect(onChange).toHaveBeenCalled());
    expect(onChange.mock.calls.map(([ports]) => ports.map((p: Port) => p.id))).toEqual(removed ? [['in']] : []);
  });
});
