// Reads a written PDF back with poppler-utils and qpdf, the way a user's viewer would see it:
// structure, pages, fonts, the font each text operator names, text with its boxes, and pixels.
// Tests compare these, never whole files.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const MM_PER_PT = 25.4 / 72;

function run(tool: string, args: string[]): string {
  return execFileSync(tool, args, { encoding: 'latin1', maxBuffer: 256 * 1024 * 1024 });
}

/** Runs `qpdf --check`; throws with its report when the file is damaged. */
export function qpdfCheck(file: string): string {
  return run('qpdf', ['--check', file]);
}

export interface PdfPage {
  widthPt: number;
  heightPt: number;
}

export function pdfPages(file: string): PdfPage[] {
  const info = run('pdfinfo', ['-f', '1', '-l', '100000', file]);
  return [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => ({ widthPt: Number(m[1]), heightPt: Number(m[2]) }));
}

export interface PdfFont {
  name: string;
  type: string;
  encoding: string;
  embedded: boolean;
  unicodeMap: boolean;
}

export function pdfFonts(file: string): PdfFont[] {
  const lines = run('pdffonts', [file]).split('\n').slice(2).filter((line) => line.trim() !== '');
  return lines.map((line) => {
    const m = /^(\S+)\s+(.+?)\s{2,}(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$/.exec(line);
    if (!m) throw new Error(`unreadable pdffonts line: ${line}`);
    return { name: m[1], type: m[2].trim(), encoding: m[3], embedded: m[4] === 'yes', unicodeMap: m[6] === 'yes' };
  });
}

/** The base font named by every `Tf` operator in the page contents and forms. */
export function fontsOfTextOperators(file: string): string[] {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-qdf-'));
  try {
    const qdf = path.join(dir, 'plain.pdf');
    execFileSync('qpdf', ['--qdf', '--object-streams=disable', file, qdf]);
    const text = fs.readFileSync(qdf, 'latin1');
    // Resource name -> base font, from every font dictionary in the file.
    const objects = new Map<string, string>();
    for (const m of text.matchAll(/\n(\d+) 0 obj\n<<([\s\S]*?)>>\nendobj/g)) {
      const base = /\/BaseFont \/(\S+)/.exec(m[2]);
      if (base && /\/Type \/Font/.test(m[2])) objects.set(m[1], base[1]);
    }
    const names = new Map<string, string>();
    for (const m of text.matchAll(/\/Font\s*<<([\s\S]*?)>>/g)) {
      for (const entry of m[1].matchAll(/\/(\S+)\s+(\d+) 0 R/g)) {
        const base = objects.get(entry[2]);
        if (base) names.set(entry[1], base);
      }
    }
    return [...text.matchAll(/\/(\S+) [\d.]+ Tf/g)].map((m) => names.get(m[1]) ?? `unknown:${m[1]}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

export function pdfText(file: string, options: { layout?: boolean; first?: number; last?: number } = {}): string {
  const args = [options.layout ? '-layout' : '-raw'];
  if (options.first) args.push('-f', String(options.first));
  if (options.last) args.push('-l', String(options.last));
  return execFileSync('pdftotext', [...args, file, '-'], { encoding: 'utf8' });
}

export interface WordBox {
  page: number;
  word: string;
  /** In mm from the page's top-left corner. */
  xMin: number;
  yMin: number;
  xMax: number;
  yMax: number;
}

export function pdfWordBoxes(file: string): WordBox[] {
  const html = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  const words: WordBox[] = [];
  let page = 0;
  for (const line of html.split('\n')) {
    if (line.includes('<page ')) page += 1;
    const m = /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)<\/word>/.exec(line);
    if (m) {
      const decoded = m[5].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');
      words.push({ page, word: decoded, xMin: Number(m[1]) * MM_PER_PT, yMin: Number(m[2]) * MM_PER_PT, xMax: Number(m[3]) * MM_PER_PT, yMax: Number(m[4]) * MM_PER_PT });
    }
  }
  return words;
}

/** The colour of the pixel at a point given in mm, rendered at `dpi`. */
export function pdfPixel(file: string, page: number, xMm: number, yMm: number, dpi = 72): [number, number, number] {
  return pdfPixels(file, page, [{ x: xMm, y: yMm }], dpi)[0];
}

/** The colours at several points in mm of one page, rendered once at `dpi`. */
export function pdfPixels(file: string, page: number, points: ReadonlyArray<{ x: number; y: number }>, dpi = 72): Array<[number, number, number]> {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-ppm-'));
  try {
    const prefix = path.join(dir, 'page');
    execFileSync('pdftoppm', ['-r', String(dpi), '-f', String(page), '-l', String(page), '-singlefile', file, prefix]);
    const ppm = fs.readFileSync(`${prefix}.ppm`);
    // Binary PPM: "P6", width, height, maximum value, then RGB triples.
    const header = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(ppm.subarray(0, 64).toString('latin1'));
    if (!header) throw new Error('pdftoppm gave no binary PPM');
    const width = Number(header[1]);
    const offset = header[0].length;
    return points.map(({ x, y }) => {
      const at = offset + (Math.round((y / 25.4) * dpi) * width + Math.round((x / 25.4) * dpi)) * 3;
      return [ppm[at], ppm[at + 1], ppm[at + 2]] as [number, number, number];
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
