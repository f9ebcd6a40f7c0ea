export type TableValue = string | Partial<Record<'zero' | 'one' | 'two' | 'few' | 'many' | 'other', string>>;
export type Table = Record<string, TableValue>;
export interface SourceUse { at: string; control: string; holders: Record<string, string> }
export interface ComputedCall { file: string; line: number; call: string; argument: string; marked?: boolean }
export interface SourceTexts {
  uses: Map<string, SourceUse[]>;
  plain: Set<string>;
  context: Set<string>;
  counted: Map<string, { singular: string; plural: string }>;
  dynamic: ComputedCall[];
}
export interface KeyInfo { kind: 'plain' | 'context' | 'plural'; singular?: string; plural?: string; optional?: true }
export interface LanguageRules {
  LANGUAGES: ReadonlyArray<{ id: string; script: string; dateInput: string }>;
  pluralCategory: (id: string, n: number) => string;
}

export const repoRoot: string;
export const PLURAL_PREFIX: string;
export const PLURAL_CATEGORIES: string[];
export function extractSourceTexts(fileName: string, code: string): {
  plain: Array<{ key: string; line: number; control: string; holders: Record<string, string> }>;
  context: Array<{ key: string; line: number; control: string; holders: Record<string, string> }>;
  counted: Array<{ singular: string; plural: string; line: number; control: string; holders: Record<string, string> }>;
  dynamic: Array<{ call: string; line: number; argument: string; marked?: boolean }>;
};
export function extractTranslationKeys(
  fileName: string,
  code: string,
): { keys: Array<{ key: string; line: number }>; dynamic: Array<{ call: string; line: number }> };
export function sourceFiles(folder: string): string[];
export function collectServerTexts(root?: string): Map<string, string>;
export function collectDataTexts(root?: string): Map<string, string>;
export function collectSourceTexts(root?: string, folders?: string[]): SourceTexts;
export function collectNeededKeys(folders: string[], root?: string): { needed: Map<string, string>; dynamic: string[] };
export function keySetFor(languageId: string, texts: SourceTexts): Map<string, KeyInfo>;
export function placeholdersOf(text: string): string[];
export function italianOf(key: string): string;
export function importTypeScript(files: string[]): Promise<Array<Record<string, unknown>>>;
export function loadLanguageRules(): Promise<LanguageRules>;
export function pluralCategoriesOf(languageId: string, pluralCategory: (id: string, n: number) => string): { categories: string[]; single: Set<string> };
export function tablePath(root: string, id: string): string;
export function readTable(root: string, id: string): Promise<Table>;
export function readEnglishTable(root?: string): Promise<Table>;
export function canonicalValue(value: TableValue): TableValue;
export function formatTable(id: string, table: Table): string;
export function writeTable(root: string, id: string, table: Table): void;
export function reviewDigest(key: string, value: TableValue): string;
export function reviewPath(root: string, id: string): string;
export function readReview(root: string, id: string): Record<string, string>;
export function writeReview(root: string, id: string, digests: Record<string, string>): void;
export function unreviewedKeys(table: Table, digests: Record<string, string>): string[];
export function readKeptNames(root: string, id: string): Set<string>;
