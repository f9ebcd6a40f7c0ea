// The chosen theme, stored under the key the pre-paint theme script reads.
export type Theme = 'dark' | 'light';
export const THEME_STORAGE_KEY = 'ra-rivedirud-theme';

export const isTheme = (value: unknown): value is Theme => value === 'dark' || value === 'light';

/** Only an explicit "dark" is dark; anything else, or unreadable storage, is light. */
export function readStoredTheme(): Theme {
  try {
    return localStorage.getItem(THEME_STORAGE_KEY) === 'dark' ? 'dark' : 'light';
  } catch {
    return 'light';
  }
}

export function storeTheme(theme: Theme): void {
  try {
    localStorage.setItem(THEME_STORAGE_KEY, theme);
  } catch {
    // The choice still applies for this page.
  }
}

/** Dark is the style sheet's default, so only light is marked on the root element. */
export function applyTheme(theme: Theme, root: HTMLElement = document.documentElement): void {
  if (theme === 'light') root.setAttribute('data-theme', 'light');
  else root.removeAttribute('data-theme');
}
