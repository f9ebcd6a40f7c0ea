import { describe, expect, it } from 'vitest';
import { bootLanguageWorker } from './workerBoot';

describe('bootLanguageWorker', () => {
  it('handles messages that arrived before it was ready, in order, then later ones directly', async () => {
    const scope: { onmessage: ((e: MessageEvent) => void) | null } = { onmessage: null };
    const handled: unknown[] = [];
    let releaseTable!: () => void;
    const table = new Promise<void>((resolve) => (releaseTable = resolve));
    const booting = bootLanguageWorker(scope, async () => ({ onMessage: (e) => handled.push(e.data) }), () => table);
    scope.onmessage!(new MessageEvent('message', { data: 1 }));
    scope.onmessage!(new MessageEvent('message', { data: 2 }));
    expect(handled).toEqual([]);
    releaseTable();
    await booting;
    scope.onmessage!(new MessageEvent('message', { data: 3 }));
    expect(handled).toEqual([1, 2, 3]);
  });
});
