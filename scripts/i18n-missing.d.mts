export function extractTranslationKeys(
  fileName: string,
  code: string,
): { keys: Array<{ key: string; line: number }>; dynamic: Array<{ call: string; line: number }> };
export function sourceFiles(folder: string): string[];
export function collectNeededKeys(folders: string[]): { needed: Map<string, string>; dynamic: string[] };
export function collectServerTexts(root?: string): Map<string, string>;
