// The entry module's start-up chain. The wipe runs before anything opens a database, and the
// main module only once the language's tables are in, so every text translated while it is
// evaluated is already in the chosen language.
import { installImeCompositionGuard } from './imeCompositionGuard';
import { runPendingDeviceWipe, type DeviceWipeResult } from '../../storage/deviceWipe';

declare global {
  // Read by the sign-in screen, which reports the result of the start-up wipe.
  var __quorlDeviceWipeResult: DeviceWipeResult | null | undefined;
}

export interface StartupSteps {
  window: Window;
  runWipe?: () => Promise<DeviceWipeResult | null>;
  loadLanguage: () => Promise<void>;
  /** Opens the device library cache; it gives up on its own after its time limit. */
  openLibraryCache?: () => Promise<unknown>;
  importMain: () => Promise<unknown>;
}

export async function runStartupChain(steps: StartupSteps): Promise<void> {
  installImeCompositionGuard(steps.window);
  let wipe: DeviceWipeResult | null;
  try {
    wipe = await (steps.runWipe ?? runPendingDeviceWipe)();
  } catch {
    wipe = null;
  }
  globalThis.__quorlDeviceWipeResult = wipe;
  // The language's tables and the library cache do not wait for each other: the cache's opening
  // shows no text. A failure of either leaves English or the library on local storage; the start
  // goes on either way.
  await Promise.all([
    steps.loadLanguage().catch(() => undefined),
    steps.openLibraryCache?.().catch(() => undefined),
  ]);
  await steps.importMain();
}
