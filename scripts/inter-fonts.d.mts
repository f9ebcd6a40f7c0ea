import type { Plugin } from 'vite';
export const INTER_FACES: string[];
export function woff2ToTrueType(woff2: Buffer): Buffer;
export function interFontFiles(): Map<string, Buffer>;
export function interFonts(): Plugin;
