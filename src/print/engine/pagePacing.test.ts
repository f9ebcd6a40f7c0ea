import { describe, expect, it } from 'vitest';
import { createPagePacer, PAINT_INTERVAL_MS } from './pagePacing';

describe('the wait between pages', () => {
  it('waits for a painted frame once the interval has gone by since the last, and only lets the event loop turn otherwise', async () => {
    let time = 1000;
    const waits: string[] = [];
    const betweenPages = createPagePacer({
      now: () => time,
      tick: async () => {
        waits.push('tick');
      },
      frame: async () => {
        // A frame takes time of its own; the next interval starts after it.
        time += 20;
        waits.push('frame');
      },
    });
    // Pages that end this long after the previous one.
    for (const pageMs of [30, 30, 30, 10, PAINT_INTERVAL_MS - 15, 10, 1, 250, 0]) {
      time += pageMs;
      await betweenPages();
    }
    expect(waits).toEqual(['tick', 'tick', 'tick', 'frame', 'tick', 'tick', 'tick', 'frame', 'tick']);
  });
});
