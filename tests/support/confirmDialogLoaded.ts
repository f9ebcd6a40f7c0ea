// The page loads the confirmation dialog right after its first screen, before anyone can be asked
// anything; component tests ask at once, so it is loaded before a file's tests run, as it is on
// the page by then.
import { loadConfirmDialog } from '../../src/components/confirm/confirmDialogLoader';

await loadConfirmDialog();
