import type { UserConfig } from 'vite';
export function shippedLikePage(root: string): UserConfig;
