// Whether the assistant is open and with which first question; each opening and each reset gets a
// new nonce, so the dialog is rebuilt from scratch instead of showing an earlier answer.
import { translate } from '../../i18n';
import type { PaletteGroup } from '../../components/CommandPalette/paletteTypes';

export interface AssistantState {
  open: boolean;
  seed: string;
  nonce: number;
}

let state: AssistantState = { open: false, seed: '', nonce: 0 };
let returnFocus: Element | null = null;
const listeners = new Set<() => void>();

function set(next: AssistantState) {
  state = next;
  for (const listener of [...listeners]) listener();
}

export function openAssistant(seed = ''): void {
  returnFocus = typeof document === 'undefined' ? null : document.activeElement;
  set({ open: true, seed: String(seed), nonce: state.nonce + 1 });
}

export function closeAssistant(): void {
  if (state.open) set({ open: false, seed: '', nonce: state.nonce });
}

export function resetAssistant(): void {
  returnFocus = null;
  if (state.open || state.seed) set({ open: false, seed: '', nonce: state.nonce + 1 });
}

export const getAssistantState = (): AssistantState => state;

export function subscribeAssistantState(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function takeAssistantReturnFocus(): Element | null {
  const element = returnFocus;
  returnFocus = null;
  return element;
}

/** The palette's way into the assistant, carrying what the user typed there as the first question. */
export function assistantPaletteGroup(query: string): PaletteGroup {
  return {
    key: 'assistant',
    label: translate('Chiedi a Quorl'),
    items: [
      {
        key: 'assistant:ask',
        title: translate('Chiedi a Quorl'),
        subtitle: query || undefined,
        actions: [{ label: translate('Apri'), run: () => openAssistant(query) }],
      },
    ],
  };
}
