import type { KeyInfo, SourceTexts, Table } from './i18n-tables.mjs';

export const COUNTS: string[];
export const BACK_TRANSLATED_SCRIPTS: Set<string>;
export interface CheckInput {
  id: string;
  table: Table;
  english: Table;
  keys: Map<string, KeyInfo>;
  language: { script: string; dateInput: string };
  pluralCategory: (id: string, n: number) => string;
  review?: Record<string, string>;
  kept?: Set<string>;
}
export interface Fault { count: string; key: string; message: string }
export function checkLanguage(input: CheckInput): { counts: Record<string, number>; faults: Fault[] };
export function englishOf(key: string, english: Table): string | null;
export function backTranslationFaults(
  id: string,
  table: Table,
  english: Table,
  keys: Map<string, KeyInfo>,
  pluralCategory: (id: string, n: number) => string,
): Array<{ key: string; message: string }>;
export function languageInput(root: string, id: string, texts: SourceTexts, english: Table): Promise<Required<CheckInput>>;
export function checkTables(
  root: string,
  ids: string[],
): Promise<{ results: Array<{ id: string; counts: Record<string, number>; faults: Fault[] }>; unchecked: unknown[]; computed: number }>;
