// The top-level members of a JSON object text exactly as written, as `"key":value` pieces. A
// file that this program wrote holds each member in canonical form already, so its digest can be
// checked over these pieces without serialising the parsed document again.

export interface RawMember {
  key: string;
  piece: string;
}

const isSpace = (code: number) => code === 0x20 || code === 0x0a || code === 0x0d || code === 0x09;

/** End (exclusive) of the string that starts at `start` (an opening quote). */
function stringEnd(text: string, start: number): number {
  let i = start + 1;
  while (i < text.length) {
    const code = text.charCodeAt(i);
    if (code === 0x5c) i += 2;
    else if (code === 0x22) return i + 1;
    else i += 1;
  }
  return -1;
}

/** End (exclusive) of the value that starts at `start`. */
function valueEnd(text: string, start: number): number {
  let depth = 0;
  let i = start;
  while (i < text.length) {
    const code = text.charCodeAt(i);
    if (code === 0x22) {
      i = stringEnd(text, i);
      if (i < 0) return -1;
      if (depth === 0) return i;
      continue;
    }
    if (code === 0x7b || code === 0x5b) depth += 1;
    else if (code === 0x7d || code === 0x5d) {
      if (depth === 0) return i;
      depth -= 1;
      if (depth === 0) return i + 1;
    } else if (depth === 0 && (code === 0x2c || isSpace(code))) return i;
    i += 1;
  }
  return depth === 0 ? i : -1;
}

/** The members of a text that JSON.parse accepted as an object, or null if it cannot be split. */
export function rawTopLevelMembers(text: string): RawMember[] | null {
  let i = 0;
  const skip = () => {
    while (i < text.length && isSpace(text.charCodeAt(i))) i += 1;
  };
  skip();
  if (text.charCodeAt(i) !== 0x7b) return null;
  i += 1;
  const members: RawMember[] = [];
  skip();
  if (text.charCodeAt(i) === 0x7d) return members;
  while (i < text.length) {
    skip();
    const keyStart = i;
    const keyEnd = text.charCodeAt(i) === 0x22 ? stringEnd(text, i) : -1;
    if (keyEnd < 0) return null;
    i = keyEnd;
    skip();
    if (text.charCodeAt(i) !== 0x3a) return null;
    i += 1;
    skip();
    const end = valueEnd(text, i);
    if (end < 0) return null;
    members.push({ key: JSON.parse(text.slice(keyStart, keyEnd)) as string, piece: text.slice(keyStart, end) });
    i = end;
    skip();
    const next = text.charCodeAt(i);
    i += 1;
    if (next === 0x7d) return members;
    if (next !== 0x2c) return null;
  }
  return null;
}
