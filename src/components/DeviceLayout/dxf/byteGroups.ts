// Group pairs of a DXF read straight from its UTF-8 bytes, as the reader splits its text: lines end
// at CR LF, CR or LF, which never occur inside a multi-byte character, so a line's bytes decode to
// the same characters as that line of the decoded text. Nothing is decoded unless asked for.

const LF = 10;
const CR = 13;
const SPACE = 32;
const MINUS = 45;
const DOT = 46;
const ZERO = 48;
const NINE = 57;
// Up to 15 digits a decimal is an exact integer over an exact power of ten, and one division
// rounds it as parseFloat does; anything longer or odder goes to parseFloat itself.
const MAX_EXACT_DIGITS = 15;
const POWERS_OF_TEN = Array.from({ length: MAX_EXACT_DIGITS + 1 }, (_, k) => 10 ** k);

const decoder = new TextDecoder();
/** Distinct names remembered by `name()`; a file with more decodes the rest each time. */
const MAX_NAMES = 4096;

/** The text of bytes [start, end): short ASCII runs without the decoder's call cost. */
export function decodeBytes(bytes: Uint8Array, start: number, end: number): string {
  if (end - start <= 32) {
    let ascii = true;
    for (let i = start; i < end; i += 1) {
      if (bytes[i] >= 0x80) {
        ascii = false;
        break;
      }
    }
    if (ascii) return String.fromCharCode.apply(null, bytes.subarray(start, end) as unknown as number[]);
  }
  return decoder.decode(bytes.subarray(start, end));
}

export class ByteGroups {
  /** Start of the next line; past the end once the last line (without a break) was read. */
  pos: number;
  eof = false;
  code = NaN;
  valueStart = 0;
  valueEnd = 0;
  /** Where the group just read starts. */
  groupStart = 0;
  private nextBreak = -1;
  private readonly length: number;

  constructor(readonly bytes: Uint8Array, start = 0) {
    this.pos = start;
    this.length = bytes.length;
    this.nextBreak = this.findBreak(start);
  }

  private findBreak(from: number): number {
    const bytes = this.bytes;
    for (let i = from; i < this.length; i += 1) {
      const b = bytes[i];
      if (b === LF || b === CR) return i;
    }
    return -1;
  }

  private breakAfter(from: number): number {
    if (this.nextBreak !== -1 && this.nextBreak < from) this.nextBreak = this.findBreak(from);
    return this.nextBreak;
  }

  /** True when two more lines exist, as the reader's scanner counts them. */
  hasNext(): boolean {
    return !this.eof && this.breakAfter(this.pos) >= 0;
  }

  /** Reads one line from `pos`; answers its end and moves `pos` past its break. */
  private line(): number {
    const at = this.breakAfter(this.pos);
    if (at < 0) {
      this.pos = this.length + 1;
      return this.length;
    }
    this.pos = at + (this.bytes[at] === CR && this.bytes[at + 1] === LF ? 2 : 1);
    this.nextBreak = this.findBreak(this.pos);
    return at;
  }

  /** The reader's error at the end of the lines, naming the line it stopped on. */
  endError(): Error {
    if (this.eof) return new Error("Cannot call 'next' after EOF group has been read");
    let rest: string | undefined;
    if (this.pos <= this.length) {
      const end = this.breakAfter(this.pos);
      rest = decodeBytes(this.bytes, this.pos, end < 0 ? this.length : end);
    }
    return new Error('Unexpected end of input: EOF group not read before end of file. Ended on code ' + rest);
  }

  next(): void {
    if (!this.hasNext()) throw this.endError();
    this.groupStart = this.pos;
    const codeStart = this.pos;
    const codeEnd = this.line();
    this.code = this.parseCode(codeStart, codeEnd);
    this.valueStart = this.pos;
    this.valueEnd = this.line();
    if (this.code === 0 && this.valueIs('EOF')) this.eof = true;
  }

  private parseCode(start: number, end: number): number {
    const bytes = this.bytes;
    let i = start;
    while (i < end && bytes[i] === SPACE) i += 1;
    let code = 0;
    const first = i;
    for (; i < end; i += 1) {
      const b = bytes[i];
      if (b < ZERO || b > NINE) break;
      code = code * 10 + (b - ZERO);
    }
    if (i === end && i > first && i - first < 9) return code;
    return parseInt(decodeBytes(bytes, start, end));
  }

  /** The value as the reader keeps a text: trimmed. */
  text(): string {
    return decodeBytes(this.bytes, this.valueStart, this.valueEnd).trim();
  }

  private readonly names = new Map<number, { bytes: Uint8Array; text: string }>();

  /** `text()` of a value that repeats (a layer name): the same string again, found from the bytes without decoding. */
  name(): string {
    const { bytes, valueStart, valueEnd } = this;
    let hash = 0x811c9dc5;
    for (let i = valueStart; i < valueEnd; i += 1) hash = Math.imul(hash ^ bytes[i], 16777619);
    const known = this.names.get(hash);
    if (known && known.bytes.length === valueEnd - valueStart) {
      let same = true;
      for (let k = 0; k < known.bytes.length && same; k += 1) same = known.bytes[k] === bytes[valueStart + k];
      if (same) return known.text;
    }
    const text = this.text();
    if (!known && this.names.size < MAX_NAMES) this.names.set(hash, { bytes: bytes.slice(valueStart, valueEnd), text });
    return text;
  }

  /** The value as the reader parses a real number (parseFloat of the trimmed text). */
  float(): number {
    const bytes = this.bytes;
    const end = this.valueEnd;
    let i = this.valueStart;
    const negative = bytes[i] === MINUS;
    if (negative) i += 1;
    let mantissa = 0;
    let digits = 0;
    let decimals = 0;
    let dot = false;
    for (; i < end; i += 1) {
      const b = bytes[i];
      if (b >= ZERO && b <= NINE) {
        mantissa = mantissa * 10 + (b - ZERO);
        digits += 1;
        if (dot) decimals += 1;
      } else if (b === DOT && !dot) {
        dot = true;
      } else {
        break;
      }
    }
    if (i !== end || digits === 0 || digits > MAX_EXACT_DIGITS) return parseFloat(decodeBytes(bytes, this.valueStart, end));
    const value = decimals === 0 ? mantissa : mantissa / POWERS_OF_TEN[decimals];
    return negative ? -value : value;
  }

  /** The value as the reader parses an integer (parseInt of the trimmed text). */
  int(): number {
    const bytes = this.bytes;
    const end = this.valueEnd;
    let i = this.valueStart;
    const negative = bytes[i] === MINUS;
    if (negative) i += 1;
    const first = i;
    let value = 0;
    for (; i < end; i += 1) {
      const b = bytes[i];
      if (b < ZERO || b > NINE) break;
      value = value * 10 + (b - ZERO);
    }
    if (i !== end || i === first || i - first > MAX_EXACT_DIGITS) return parseInt(decodeBytes(bytes, this.valueStart, end).trim());
    return negative ? -value : value;
  }

  /** Whether the trimmed value is `expected` (ASCII), without decoding it. */
  valueIs(expected: string): boolean {
    const bytes = this.bytes;
    let start = this.valueStart;
    let end = this.valueEnd;
    // The reader trims every value; names written by CAD programs carry no other white space.
    while (start < end && (bytes[start] === SPACE || bytes[start] === 9)) start += 1;
    while (end > start && (bytes[end - 1] === SPACE || bytes[end - 1] === 9)) end -= 1;
    if (end - start !== expected.length) return this.otherWhiteSpace(start, end) && this.text() === expected;
    for (let k = 0; k < expected.length; k += 1) if (bytes[start + k] !== expected.charCodeAt(k)) return false;
    return true;
  }

  /** Whether the value may hold white space that trim removes but the byte check above does not. */
  private otherWhiteSpace(start: number, end: number): boolean {
    const bytes = this.bytes;
    return (start < end && (bytes[start] >= 0x80 || bytes[start] < SPACE)) || (end > start && (bytes[end - 1] >= 0x80 || bytes[end - 1] < SPACE));
  }

  is(code: number, value: string): boolean {
    return this.code === code && this.valueIs(value);
  }
}
