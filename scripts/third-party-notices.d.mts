import type { Plugin } from 'vite';

export const DESKTOP_NATIVE_PACKAGES: readonly string[];
export const SERVED_PACKAGES: readonly string[];
export function packageNameOf(moduleId: string): string | null;
export function condenseDebianCopyright(text: string): string;
export function buildThirdPartyNotices(input: {
  root: string;
  bundledPackages: Iterable<string>;
  servedPackages?: readonly string[];
  nativePackages?: readonly string[];
}): string;
export function thirdPartyNoticesPlugins(root: string): { page: Plugin; worker: Plugin };
