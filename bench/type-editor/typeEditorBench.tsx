// Runs in the page: the device type page over a synthetic type of 200 ports. A keystroke in its
// "Nome" field until the change is painted, beside a plain controlled input in the same page. The
// port usage scan over stored projects is in portUsageBench.ts, bundled alongside.
import { useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { DeviceTypePage } from '../../src/components/TypeEditor/DeviceTypePage';
import { librarySync } from '../../src/library/sync/librarySync';
import type { DeviceType, Port } from '../../src/library/types';
import { paired, type Paired } from '../lib/paired';
import './portUsageBench';
import '../../src/App/theme.css';
import '../../src/components/ui.css';

/** Resolves after the next frame has been painted. */
const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

const SIDES = ['left', 'right', 'top', 'bottom'];
function syntheticType(portCount: number): DeviceType {
  const ports: Port[] = Array.from({ length: portCount }, (_, i) => ({ id: `p${i + 1}`, label: `P${i + 1}`, type: i % 3 === 0 ? 'lan' : 'audio', side: SIDES[i % 4], offset: ((i % 50) + 1) / 51 }));
  return { id: 'bench-synthetic-200', name: 'Synthetic bench device', category: 'custom', manufacturer: 'Synthetic Maker', model: 'SB-200', partNumber: 'SYN-200', width: 400, height: 300, color: '#334155', ru: 0, ports };
}

function PlainInput() {
  const [value, setValue] = useState('Synthetic bench device');
  return <input aria-label="plain" value={value} onChange={(e) => setValue(e.target.value)} />;
}

function typeInto(input: HTMLInputElement, text: string): void {
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  setValue.call(input, text);
  input.dispatchEvent(new Event('input', { bubbles: true }));
}

export interface TypeEditorBenchResult {
  ports: number;
  keystroke: Paired;
  p95Ms: number;
}

export async function runTypeEditorBench(runs = 15): Promise<TypeEditorBenchResult> {
  const type = syntheticType(200);
  librarySync.putMany([{ kind: 'custom_device', id: type.id, data: type }]);
  const host = document.getElementById('root') as HTMLElement;
  const pageHost = host.appendChild(document.createElement('div'));
  const plainHost = host.appendChild(document.createElement('div'));
  const noop = () => {};
  flushSync(() =>
    createRoot(pageHost).render(
      <ConfirmProvider>
        <DeviceTypePage typeId={type.id} drawing={null} onBack={noop} onSaved={noop} onDirtyChange={noop} onOpenDrawing={noop} onCloseDrawing={noop} />
      </ConfirmProvider>,
    ),
  );
  flushSync(() => createRoot(plainHost).render(<PlainInput />));
  const name = pageHost.querySelector<HTMLInputElement>('input[aria-label="Nome"]');
  const plain = plainHost.querySelector<HTMLInputElement>('input[aria-label="plain"]')!;
  if (!name || pageHost.querySelectorAll('[data-role="port-row"]').length !== 200) throw new Error('the type page did not show the synthetic type');
  name.focus();

  let round = 0;
  const text = () => `Synthetic bench device ${round % 2 === 0 ? 'a' : 'ab'}`;
  const keystroke = await paired(
    runs,
    async () => {
      typeInto(name, text());
      await painted();
      if (name.value !== text()) throw new Error('the keystroke did not reach the field');
      round += 1;
    },
    async () => {
      typeInto(plain, text());
      await painted();
    },
  );
  const times: number[] = [];
  for (let i = 0; i < 40; i += 1) {
    const start = performance.now();
    typeInto(name, text());
    await painted();
    times.push(performance.now() - start);
    round += 1;
  }
  times.sort((a, b) => a - b);
  return { ports: type.ports.length, keystroke, p95Ms: times[Math.floor(times.length * 0.95) - 1] };
}

(globalThis as Record<string, unknown>).runTypeEditorBench = runTypeEditorBench;
