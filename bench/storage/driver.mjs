// Runs the bundled storage benchmark in headless Chromium, whose real IndexedDB it measures.
// Prints the figures, then the summary line last.
import { withBenchPage } from '../lib/pageBench.mjs';

const r = await withBenchPage(process.argv[2], 'runStorageBench', (page) => page.evaluate(() => globalThis.runStorageBench(2000, 21)));
const ms = (value) => value.toFixed(1);
const line = (label, p, reference) =>
  console.log(`${label}: ${ms(p.subjectMs)} ms; ${reference}: ${ms(p.referenceMs)} ms; ratio ${p.ratio.toFixed(2)}`);
console.log(`engine: headless Chromium, real IndexedDB; synthetic project of ${r.devices} devices`);
console.log(`bundle ${r.bundleChars} chars, backup file ${r.backupChars} chars; medians of 21 alternating rounds`);
line('autosave after one edit', r.autosave, 'plain record write+read of the bundle');
line('backup export', r.exportBackup, 'plain record write+read of the backup text');
line('backup import', r.importBackup, 'plain record write+read of the backup text');
console.log(
  `storage: devices=${r.devices} autosave_ms=${ms(r.autosave.subjectMs)} bundle_ref_ms=${ms(r.autosave.referenceMs)} ` +
    `autosave_ratio=${r.autosave.ratio.toFixed(2)} export_ms=${ms(r.exportBackup.subjectMs)} ` +
    `import_ms=${ms(r.importBackup.subjectMs)} backup_ref_ms=${ms(r.exportBackup.referenceMs)} ` +
    `export_ratio=${r.exportBackup.ratio.toFixed(2)} import_ratio=${r.importBackup.ratio.toFixed(2)} engine=chromium-indexeddb`,
);
