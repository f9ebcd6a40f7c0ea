import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useSingleFlight } from './useSingleFlight';

/** An action that ends when the test says so. */
function gate() {
  let open!: () => void;
  let fail!: (error: Error) => void;
  const done = new Promise<void>((resolve, reject) => {
    open = resolve;
    fail = reject;
  });
  return { done, open, fail };
}

describe('one run per request', () => {
  it('drops a request made while the first runs, is busy meanwhile, and runs again once it ended or failed', async () => {
    const { result } = renderHook(() => useSingleFlight());
    let runs = 0;
    const first = gate();
    let firstRun!: Promise<void>;
    act(() => {
      firstRun = result.current.run(() => ((runs += 1), first.done));
      void result.current.run(async () => void (runs += 1));
    });
    expect([runs, result.current.busy]).toEqual([1, true]);

    await act(async () => {
      first.open();
      await firstRun;
    });
    expect(result.current.busy).toBe(false);

    const failing = gate();
    let failed!: Promise<void>;
    act(() => void (failed = result.current.run(() => ((runs += 1), failing.done))));
    await act(async () => {
      failing.fail(new Error('rete'));
      await expect(failed).rejects.toThrow('rete');
    });
    expect([runs, result.current.busy]).toEqual([2, false]);
    await act(() => result.current.run(async () => void (runs += 1)));
    expect(runs).toBe(3);
  });
});
