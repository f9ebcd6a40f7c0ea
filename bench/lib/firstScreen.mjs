// What the start-up benchmarks share: how headless Chromium is started, and the script that
// records when the first screen has something in it.
export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

const FIRST_SCREEN_MESSAGE = 'bench:first-screen';

export const RECORD_FIRST_SCREEN = `
  new MutationObserver((_, observer) => {
    const root = document.getElementById('root');
    if (!root || root.childElementCount === 0) return;
    window.__firstScreen = performance.now();
    observer.disconnect();
    console.debug('${FIRST_SCREEN_MESSAGE}');
  }).observe(document, { childList: true, subtree: true });
`;

/**
 * Opens the page (its init scripts must include RECORD_FIRST_SCREEN) and waits for its first
 * screen by the console line. A polling wait would load the driver's own script into the page
 * after its load event, which lands inside the measured time of a page that renders after load
 * and outside that of one that renders before it.
 */
export async function openToFirstScreen(page, url) {
  const shown = page.waitForEvent('console', { predicate: (message) => message.text() === FIRST_SCREEN_MESSAGE, timeout: 30_000 });
  await page.goto(url);
  await shown;
}
