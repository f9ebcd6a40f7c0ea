export interface PaletteAction {
  label: string;
  run: () => void;
  /** Runs without closing the palette (choosing a finder, going back). */
  keepOpen?: boolean;
}

export interface PaletteItem {
  key: string;
  title: string;
  subtitle?: string;
  badge?: string;
  /** The recorded object no longer exists. */
  missing?: boolean;
  actions: PaletteAction[];
  favorite?: { on: boolean; toggle: () => void };
}

export interface PaletteGroup {
  key: string;
  label: string;
  note?: string;
  items: PaletteItem[];
}
