import { useEffect } from 'react';

function isApplePlatform(): boolean {
  const nav = globalThis.navigator;
  const text = nav?.platform || nav?.userAgent || '';
  return /Mac|iPhone|iPad/.test(text);
}

export const commandPaletteShortcutLabel = isApplePlatform() ? '⌘K' : 'Ctrl+K';

/** Command or Control with K, without Shift or Alt, toggles the palette. */
export function isCommandPaletteKey(event: KeyboardEvent): boolean {
  return (event.metaKey || event.ctrlKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === 'k';
}

export function useCommandPaletteHotkey(toggle: () => void, enabled = true): void {
  useEffect(() => {
    if (!enabled) return;
    const onKey = (event: KeyboardEvent) => {
      if (!isCommandPaletteKey(event)) return;
      event.preventDefault();
      toggle();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [toggle, enabled]);
}
