// What the start-up benchmarks share: how headless Chromium is started, and the script that
// records when the first screen has something in it.
export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export const RECORD_FIRST_SCREEN = `
  new MutationObserver((_, observer) => {
    const root = document.getElementById('root');
    if (!root || root.childElementCount === 0) return;
    window.__firstScreen = performance.now();
    observer.disconnect();
  }).observe(document, { childList: true, subtree: true });
`;
