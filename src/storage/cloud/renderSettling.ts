// Counts project actions as they are dispatched and as their renders finish, so a merge waits
// until the page shows every edit it is about to build on.

let dispatched = 0;
let rendered = 0;

export function noteDispatch(): number {
  dispatched += 1;
  return dispatched;
}

export function noteRendered(count: number): void {
  if (count > rendered) rendered = count;
}

export const dispatchCount = (): number => dispatched;

export const isRenderSettled = (): boolean => rendered >= dispatched;

export const RENDER_SETTLE_POLL_MS = 25;
export const RENDER_SETTLE_POLLS = 20;

/** True once settled; false when it did not settle after 20 polls of 25 ms. */
export async function waitForRenderSettled(isSettled: () => boolean): Promise<boolean> {
  for (let poll = 0; ; poll += 1) {
    if (isSettled()) return true;
    if (poll >= RENDER_SETTLE_POLLS) return false;
    await new Promise((resolve) => setTimeout(resolve, RENDER_SETTLE_POLL_MS));
  }
}
