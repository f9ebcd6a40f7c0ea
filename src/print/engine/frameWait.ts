// Waiting for the page to paint: two animation frames, or a message-channel tick where frames do
// not come (no animation frames, or a hidden document), so exports go on in a background window.
import { yieldToEventLoop } from '../../utils/eventLoopTick';

export function waitForFrame(): Promise<void> {
  const hidden = () => typeof document !== 'undefined' && document.visibilityState === 'hidden';
  if (typeof requestAnimationFrame !== 'function' || hidden()) return yieldToEventLoop();
  return new Promise((resolve) => {
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      document.removeEventListener('visibilitychange', onHidden);
      resolve();
    };
    const onHidden = () => {
      if (hidden()) void yieldToEventLoop().then(finish);
    };
    document.addEventListener('visibilitychange', onHidden);
    requestAnimationFrame(() => requestAnimationFrame(finish));
  });
}
