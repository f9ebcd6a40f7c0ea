import type { CheckInput } from './i18n-check.mjs';
import type { SourceUse, TableValue } from './i18n-tables.mjs';

export interface TodoEntry {
  key: string;
  status: 'missing' | 'faulty' | 'unreviewed';
  italian: string | { singular: string; plural: string };
  english: string | { singular: string; plural: string };
  categories?: string[];
  where: string[];
  placeholders?: Record<string, string>;
  lengthHint: number;
  faults?: string[];
  current?: TableValue;
  value: TableValue | null;
}
export function todoEntries(input: CheckInput, uses: Map<string, SourceUse[]>, options?: { unreviewed?: boolean }): TodoEntry[];
export function valuesOfFile(content: unknown, file: string): Array<[string, unknown]>;
export function applyFiles(
  root: string,
  id: string,
  files: string[],
  options?: { dropStale?: boolean },
): Promise<{ added: number; changed: number; unchanged: number; dropped: string[] }>;
