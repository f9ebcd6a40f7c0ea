// The confirmation dialog is loaded on demand: its dialog primitives stay out of the page's first
// load. The page loads it right after its first screen, long before anyone can ask; a question
// asked earlier loads it and shows once it is there.
import type { ConfirmDialog } from './ConfirmDialog';

type ConfirmDialogComponent = typeof ConfirmDialog;

let loaded: ConfirmDialogComponent | null = null;
let loading: Promise<ConfirmDialogComponent> | null = null;

/** The dialog when its module is already here, so that a question shows in the same render. */
export function loadedConfirmDialog(): ConfirmDialogComponent | null {
  return loaded;
}

export function loadConfirmDialog(): Promise<ConfirmDialogComponent> {
  loading ??= import('./ConfirmDialog').then(
    (module) => (loaded = module.ConfirmDialog),
    (error: unknown) => {
      // The next question tries again (a page that was offline for a moment).
      loading = null;
      throw error;
    },
  );
  return loading;
}
