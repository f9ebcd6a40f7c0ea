// A large ASCII text written as bytes: a drawing of a few hundred thousand entities makes millions
// of short values, and holding each as its own string costs more in allocation, collection and the
// final join than formatting them does. Bytes go into a block of a megabyte, decoded when it fills.

const BLOCK_BYTES = 1 << 20;
const QUESTION_MARK = 0x3f;
const MINUS = 0x2d;
const POINT = 0x2e;
const ZERO = 0x30;
const SCALES = [1, 10, 100, 1000, 10_000, 100_000, 1_000_000] as const;
/**
 * Below this a value times its scale is off the exact product by less than 1e-7, so a remainder
 * further than TIE_MARGIN from one half rounds the way the exact decimal value does.
 */
const EXACT_SCALED_LIMIT = 1e9;
const TIE_MARGIN = 1e-6;

/** `value.toFixed(decimals)` for a finite value (0 otherwise), without a sign when it shows as zero. */
export function fixedText(value: number, decimals: number): string {
  const text = (Number.isFinite(value) ? value : 0).toFixed(decimals);
  return /^-0\.?0*$/.test(text) ? text.slice(1) : text;
}

export class AsciiOutput {
  private readonly decoder = new TextDecoder();
  private readonly written: string[] = [];
  private block = new Uint8Array(BLOCK_BYTES);
  private at = 0;

  /** Writes a text of printable ASCII; any other character becomes "?" so every byte stays one. */
  text(value: string): void {
    const length = value.length;
    this.reserve(length);
    const block = this.block;
    let at = this.at;
    for (let i = 0; i < length; i++) {
      const code = value.charCodeAt(i);
      block[at++] = code < 0x80 ? code : QUESTION_MARK;
    }
    this.at = at;
  }

  /** Writes exactly what `fixedText(value, decimals)` returns, for up to six decimals. */
  fixed(value: number, decimals: number): void {
    const finite = Number.isFinite(value) ? value : 0;
    const scaled = Math.abs(finite) * (SCALES[decimals] ?? Infinity);
    const whole = Math.floor(scaled);
    const rest = scaled - whole;
    if (!(scaled < EXACT_SCALED_LIMIT) || Math.abs(rest - 0.5) < TIE_MARGIN) {
      // Near a tie only the exact decimal expansion decides; toFixed has it.
      this.text(fixedText(finite, decimals));
      return;
    }
    let units = rest > 0.5 ? whole + 1 : whole;
    let digits = 1;
    for (let left = units; left >= 10; left = Math.floor(left / 10)) digits += 1;
    digits = Math.max(digits, decimals + 1);
    const negative = finite < 0 && units > 0;
    const length = (negative ? 1 : 0) + digits + (decimals > 0 ? 1 : 0);
    this.reserve(length);
    const block = this.block;
    let at = this.at + length - 1;
    for (let i = 0; i < digits; i++) {
      if (i === decimals && decimals > 0) block[at--] = POINT;
      const next = Math.floor(units / 10);
      block[at--] = ZERO + units - next * 10;
      units = next;
    }
    if (negative) block[at] = MINUS;
    this.at += length;
  }

  /** Everything written so far, as one string; writing may go on after it. */
  toString(): string {
    this.flush();
    const text = this.written.join('');
    this.written.length = 0;
    this.written.push(text);
    return text;
  }

  private reserve(length: number): void {
    if (this.at + length <= this.block.length) return;
    this.flush();
    if (length > this.block.length) this.block = new Uint8Array(length);
  }

  /** Decodes the block into a string of its own, so the block takes the next bytes. */
  private flush(): void {
    if (this.at === 0) return;
    // Every byte is ASCII, which UTF-8 decodes one to one.
    this.written.push(this.decoder.decode(this.block.subarray(0, this.at)));
    this.at = 0;
  }
}
