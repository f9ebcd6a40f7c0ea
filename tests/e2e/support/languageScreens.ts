// Screenshots of the main screens in one interface language, for reviewing its table beside what
// the user sees: `tests/e2e/support/language-screens <id> <folder>` (see that script). Starts
// `./run web` of this checkout with its own throw-away data folder, signs a new user up, imports
// the small stage project, chooses the language in Preferences and walks the screens.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { isLanguageId } from '../../../src/i18n/languages';
import { contextForRun } from './accounts';
import { launchBrowser } from './browser';
import { chooseLanguage, screenshotMainScreens, signOut, signUpWithProject } from './languageWalk';
import { startRunWeb } from './run-web';

const [id, outArg] = process.argv.slice(2);
if (!id || !outArg || !isLanguageId(id)) {
  console.error('usage: tests/e2e/support/language-screens <language id> <output folder>');
  process.exit(2);
}
const outDir = path.resolve(outArg);
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-language-screens-'));
fs.chmodSync(dataDir, 0o711);
const web = await startRunWeb({ QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0' });
const browser = await launchBrowser();
let failed = false;
try {
  const context = await contextForRun(browser, { backendUrl: web.backendUrl, filesUrl: web.filesUrl }, { viewport: { width: 1400, height: 900 } });
  const page = await context.newPage();
  await page.goto(web.url);
  await signUpWithProject(page, 'screens');
  await chooseLanguage(page, id);
  const shots = await screenshotMainScreens(page, id, outDir);
  await signOut(page);
  const signInShot = path.join(outDir, `${id}-sign-in.png`);
  await page.screenshot({ path: signInShot });
  for (const { file } of [...shots, { file: signInShot }]) console.log(file);
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  await browser.close();
  await web.stop();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
