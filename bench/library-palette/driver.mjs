// Runs the bundled library palette benchmark in headless Chromium and prints its figures, the
// summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const r = await withBenchPage(process.argv[2], 'runLibraryPaletteBench', (page) => page.evaluate(() => globalThis.runLibraryPaletteBench(15)));
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium; ${r.types} device types (19 built-in, the rest synthetic); medians of 15 alternating rounds`);
console.log(`keystroke in the search box until painted: ${ms(r.keystroke.subjectMs)} ms; 120 plain cards of the same data: ${ms(r.keystroke.referenceMs)} ms; ratio ${r.keystroke.ratio.toFixed(2)} (goal at most 1.5)`);
console.log(`opening the library window until painted: ${ms(r.openWindow.subjectMs)} ms; 120 plain cards: ${ms(r.openWindow.referenceMs)} ms; ratio ${r.openWindow.ratio.toFixed(2)} (goal at most 2)`);
console.log(`library-palette: types=${r.types} keystroke_ms=${ms(r.keystroke.subjectMs)} keystroke_ratio=${r.keystroke.ratio.toFixed(2)} open_ms=${ms(r.openWindow.subjectMs)} open_ratio=${r.openWindow.ratio.toFixed(2)}`);
