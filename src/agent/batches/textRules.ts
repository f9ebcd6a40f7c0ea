// Texts an agent sends: trimmed first, then measured in UTF-16 units; no control character, except
// line feeds in multi-line texts.

const SINGLE_LINE_FORBIDDEN = /[\u0000-\u001f\u007f]/;
const MULTI_LINE_FORBIDDEN = /[\u0000-\u0009\u000b-\u001f\u007f]/;

export interface TextRule {
  readonly max: number;
  readonly allowEmpty?: boolean;
  readonly multiline?: boolean;
}

/** The trimmed text when the value is a text that keeps the rule, else null. */
export function checkedText(value: unknown, rule: TextRule): string | null {
  if (typeof value !== 'string') return null;
  const text = value.trim();
  if (text.length > rule.max) return null;
  if (text === '' && !rule.allowEmpty) return null;
  if ((rule.multiline ? MULTI_LINE_FORBIDDEN : SINGLE_LINE_FORBIDDEN).test(text)) return null;
  return text;
}
