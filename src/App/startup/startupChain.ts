// The entry module's start-up chain. Each step starts when the previous one settled, so the
// wipe runs before anything opens a database, and every text translated while the main module
// is evaluated is already in the chosen language.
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
  await steps.loadLanguage().catch(() => undefined);
  // A failure leaves the library on local storage; the start goes on either way.
  if (steps.openLibraryCache) await steps.openLibraryCache().catch(() => undefined);
  await steps.importMain();
}
