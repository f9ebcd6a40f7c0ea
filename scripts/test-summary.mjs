#!/usr/bin/env node
// Adds up the reports the runners of ./test wrote (ctest's JUnit XML, vitest's JSON) and prints
// one closing line with the totals, so a run's result can be read from its last line.
import fs from 'node:fs';
import path from 'node:path';

const dir = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;

// Only the runners' reports: other artefacts (screenshots of the languages walk) sit beside them.
const reports = fs.existsSync(dir) ? fs.readdirSync(dir, { withFileTypes: true }).filter((e) => e.isFile() && /\.(json|xml)$/.test(e.name)) : [];
for (const name of reports.map((e) => e.name).sort()) {
  const file = path.join(dir, name);
  const text = fs.readFileSync(file, 'utf8');
  if (name.endsWith('.json')) {
    const r = JSON.parse(text);
    passed += r.numPassedTests ?? 0;
    failed += (r.numFailedTests ?? 0) + (r.numRuntimeErrorTestSuites ?? 0);
    skipped += (r.numPendingTests ?? 0) + (r.numTodoTests ?? 0);
  } else if (name.endsWith('.xml')) {
    const attr = (key) => Number(new RegExp(`<testsuite[^>]*\\b${key}="(\\d+)"`).exec(text)?.[1] ?? 0);
    const total = attr('tests');
    const bad = attr('failures') + attr('errors');
    const skip = attr('skipped') + attr('disabled');
    failed += bad;
    skipped += skip;
    passed += Math.max(0, total - bad - skip);
  }
}

console.log(`${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
