import type { ComputedCall } from './i18n-tables.mjs';

export const ALLOW_LIST: string;
export function readAllowList(root: string): Array<{ file: string; call: string; reason: string }>;
export function uncheckedComputedCalls(root: string, dynamic: ComputedCall[]): ComputedCall[];
