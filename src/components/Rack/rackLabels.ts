// Labels of the schema elevation: what a block is called, how a drawer lists what it holds, and
// how wide the schema column must be for its longest label.
import type { Device } from '../../project/records';
import { UNIT_PX } from './rackMetrics';

export type RackLabelMode = 'name' | 'code';

export const rackLabelModeOf = (value: unknown): RackLabelMode => (value === 'code' ? 'code' : 'name');

/** In `code` mode a device shows its unique code, else its part number, else its label. */
export function rackLabelText(device: Pick<Device, 'label' | 'uniqueCode'>, labelMode: RackLabelMode, partNumber?: string | null): string {
  const label = typeof device.label === 'string' ? device.label : '';
  if (labelMode !== 'code') return label;
  const code = typeof device.uniqueCode === 'string' ? device.uniqueCode.trim() : '';
  if (code) return code;
  const part = typeof partNumber === 'string' ? partNumber.trim() : '';
  return part || label;
}

/** One content per line while they fit in the block's height, else all on one line. */
export function stackedRackLabels(ru: number, contents: ReadonlyArray<string>, contentsScale = 1): { stacked: boolean; lines: string[] } {
  const units = Number.isFinite(ru) && ru > 0 ? ru : 1;
  const scale = Number.isFinite(contentsScale) && contentsScale > 0 ? contentsScale : 1;
  const room = Math.floor((units * UNIT_PX) / (9 * scale)) - 1;
  if (contents.length === 0) return { stacked: true, lines: [] };
  return contents.length <= room ? { stacked: true, lines: [...contents] } : { stacked: false, lines: [contents.join(', ')] };
}

/** Font sizes of a container block with its contents, shared among its lines. */
export function containerLabelFonts(blockHeightPx: number, lineCount: number, nameScale: number, contentsScale: number) {
  const line = blockHeightPx / Math.max(1, lineCount);
  return {
    name: Math.min(11 * nameScale, Math.max(8.5 * nameScale, 0.85 * line)),
    contents: Math.min(10 * contentsScale, Math.max(8 * contentsScale, 0.75 * line)),
  };
}

export interface SchemaLabel {
  text: string;
  ru: number;
  contents?: ReadonlyArray<string>;
}

const CHAR_PX = 5.2;
const LABEL_PADDING_PX = 34;
export const SCHEMA_MIN_WIDTH_PX = 240;

/** Pixels the schema column needs for its longest label line. */
export function schemaElevationWidth(labels: ReadonlyArray<SchemaLabel>, typography: { nameScale: number; contentsScale: number }): number {
  let width = SCHEMA_MIN_WIDTH_PX;
  for (const label of labels) {
    width = Math.max(width, [...label.text].length * CHAR_PX * typography.nameScale + LABEL_PADDING_PX);
    if (label.contents?.length) {
      for (const line of stackedRackLabels(label.ru, label.contents, typography.contentsScale).lines) {
        width = Math.max(width, [...line].length * CHAR_PX * typography.contentsScale + LABEL_PADDING_PX);
      }
    }
  }
  return Math.ceil(width);
}
