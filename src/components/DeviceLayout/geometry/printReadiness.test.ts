import { afterEach, describe, expect, it, vi } from 'vitest';
import { RasterReadiness, RenderReadiness } from './printReadiness';

afterEach(() => vi.useRealTimers());

describe('print readiness', () => {
  it('waits for the render issued last, not for an older one', async () => {
    const readiness = new RenderReadiness();
    const first = readiness.issue();
    const second = readiness.issue();
    let ready = false;
    const waiting = readiness.wait('Piano terra').then(() => (ready = true));
    readiness.rendered(first);
    await Promise.resolve();
    expect(ready).toBe(false);
    readiness.rendered(second);
    await waiting;
    expect(ready).toBe(true);
    // Asked again with nothing new issued, it is ready at once.
    await expect(readiness.wait('Piano terra')).resolves.toBeUndefined();
  });

  it('gives up after 30 s naming the drawing and the generation awaited', async () => {
    vi.useFakeTimers();
    const readiness = new RenderReadiness();
    readiness.issue();
    const waiting = readiness.wait('Piano terra');
    const failure = expect(waiting).rejects.toThrow('waitForPrintReady() timed out after 30000ms waiting for drawing "Piano terra" (generation 1)');
    await vi.advanceTimersByTimeAsync(30_000);
    await failure;
  });

  it('fails every wait, now and later, once loading failed', async () => {
    const readiness = new RenderReadiness();
    readiness.issue();
    const waiting = readiness.wait('A');
    readiness.fail(new Error('boom'));
    await expect(waiting).rejects.toThrow('boom');
    await expect(readiness.wait('A')).rejects.toThrow('boom');
  });

  it('waits for a raster file while it loads and reports its failure with the drawing\u2019s name', async () => {
    const raster = new RasterReadiness();
    await expect(raster.wait('P')).resolves.toBeUndefined();
    raster.update('loading', 'P');
    const waiting = raster.wait('P');
    raster.update('failed', 'P');
    const text = 'Impossibile caricare lo sfondo raster del disegno "P" necessario all\'esportazione PDF';
    await expect(waiting).rejects.toThrow(text);
    await expect(raster.wait('P')).rejects.toThrow(text);
  });
});
