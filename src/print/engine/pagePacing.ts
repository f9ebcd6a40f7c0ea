// Between two pages of an export the page gets its turn: a message-channel tick always, so input
// such as the cancel button comes in, and a painted frame once a tenth of a second of work has
// gone by, so the progress stays current. Waiting for a frame after every page would double the
// time of an export of quick pages, and the next page needs no paint: its mount, fonts, images and
// layout are waited for where it is drawn.
import { yieldToEventLoop } from '../../utils/eventLoopTick';
import { waitForPaint } from './frameWait';

export const PAINT_INTERVAL_MS = 100;

export interface PacingClock {
  now: () => number;
  tick: () => Promise<void>;
  frame: () => Promise<void>;
}

const PAGE_CLOCK: PacingClock = {
  now: () => performance.now(),
  tick: yieldToEventLoop,
  frame: waitForPaint,
};

/** The wait after each page of one export; its interval starts when it is made. */
export function createPagePacer(clock: PacingClock = PAGE_CLOCK): () => Promise<void> {
  let lastPaint = clock.now();
  return async () => {
    if (clock.now() - lastPaint < PAINT_INTERVAL_MS) {
      await clock.tick();
      return;
    }
    await clock.frame();
    lastPaint = clock.now();
  };
}
