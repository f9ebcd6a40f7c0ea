// Reads written DXF files back with Debian's ezdxf (the system python, where it is installed),
// the way a CAD program would open them. Tests compare what it reports, never whole files.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Beside this module; a bundled copy of it (the benchmark) runs from the checkout's root.
const besideModule = path.join(import.meta.dirname ?? '', 'dxf_read_back.py');
const SCRIPT = fs.existsSync(besideModule) ? besideModule : path.resolve('tests/support/dxf_read_back.py');

export interface DxfReadBack {
  version: string;
  layers: Record<string, number>;
  lineTypes: string[];
  entities: Record<string, number>;
  byLayer: Record<string, number>;
  polylineLineTypes: Record<string, number>;
  polylines: Array<{ layer: string; lineType: string; closed: boolean; points: Array<[number, number, number]> }>;
  texts: Array<{ layer: string; text: string; x: number; y: number; height: number; rotation: number; hAlign: number }>;
  errors: number;
  fixes: number;
  messages: string[];
}

/** Reads files already on disk; one answer per file, in order. */
export function readDxfFiles(files: string[]): DxfReadBack[] {
  const out = execFileSync('/usr/bin/python3', [SCRIPT, ...files], { encoding: 'utf8', maxBuffer: 512 * 1024 * 1024 });
  return JSON.parse(out) as DxfReadBack[];
}

/** Writes each text to a temporary file and reads them all back in one run of ezdxf. */
export function readDxfTexts(texts: string[]): DxfReadBack[] {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-dxf-'));
  try {
    const files = texts.map((text, i) => {
      const file = path.join(dir, `sheet-${i}.dxf`);
      // DXF R12 is ASCII: every character above it is already escaped by the writer.
      fs.writeFileSync(file, text, 'latin1');
      return file;
    });
    return readDxfFiles(files);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
