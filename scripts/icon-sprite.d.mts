import type { Plugin } from 'vite';
export const SPRITE_ICONS: Readonly<Record<string, unknown>>;
export function buildIconSprite(): string;
export function iconSprite(): Plugin;
