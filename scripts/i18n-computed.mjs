// The translation calls whose text is computed. Such a call is checked when the texts it can
// receive are marked with sourceText('…') where they are written (the extractor reads them), or
// when it is listed in scripts/i18n-computed-calls.json with the reason it needs no entry:
//   [{ "file": "src/…/File.tsx", "call": "translate(label)", "reason": "…" }, …]
// A listed call is found by its file and its text, not its line, so edits around it keep it.
import fs from 'node:fs';
import path from 'node:path';

export const ALLOW_LIST = path.join('scripts', 'i18n-computed-calls.json');

export function readAllowList(root) {
  const file = path.join(root, ALLOW_LIST);
  if (!fs.existsSync(file)) return [];
  const list = JSON.parse(fs.readFileSync(file, 'utf8'));
  for (const entry of list) {
    if (typeof entry.reason !== 'string' || entry.reason.trim() === '') throw new Error(`${ALLOW_LIST}: ${entry.file} ${entry.call} gives no reason`);
  }
  return list;
}

/** The computed calls neither reading marked texts nor listed with a reason. */
export function uncheckedComputedCalls(root, dynamic) {
  const listed = new Set(readAllowList(root).map((entry) => `${entry.file}\u0000${entry.call}`));
  return dynamic.filter((d) => !d.marked && !listed.has(`${d.file}\u0000${d.call}(${d.argument})`));
}
