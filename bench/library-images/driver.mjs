// Runs the bundled product image benchmark in headless Chromium. Prints the figures, then the
// summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const r = await withBenchPage(process.argv[2], 'runLibraryImagesBench', (page) => page.evaluate(() => globalThis.runLibraryImagesBench(9)));
const ms = (value) => value.toFixed(1);
console.log(`engine: headless Chromium; 6000 × 4000 photo-like JPEG of ${r.photoBytes} bytes; backup of 300 types with 100 photos of 1 MiB (${r.fileChars} chars)`);
console.log(`prepareProductImage: ${ms(r.prepare.subjectMs)} ms; one decode + JPEG encode at 2560 px: ${ms(r.prepare.referenceMs)} ms; ratio ${r.prepare.ratio.toFixed(2)} (goal within 2)`);
console.log(`backup export: ${ms(r.exported.subjectMs)} ms; JSON.stringify + base64 of the same content: ${ms(r.exported.referenceMs)} ms; ratio ${r.exported.ratio.toFixed(2)} (goal within 2)`);
console.log(
  `library-images: prepare_ms=${ms(r.prepare.subjectMs)} decode_encode_ms=${ms(r.prepare.referenceMs)} prepare_ratio=${r.prepare.ratio.toFixed(2)} ` +
    `export_ms=${ms(r.exported.subjectMs)} stringify_base64_ms=${ms(r.exported.referenceMs)} export_ratio=${r.exported.ratio.toFixed(2)} engine=chromium`,
);
