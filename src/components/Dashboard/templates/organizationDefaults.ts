// An organization's default project settings, as stored with its standards. Whatever the backend
// holds passes through the sanitiser before anything reads it.
import { CABLE_NUMBERING_MODES } from '../../../project/cables/codes';

export type CableNumberingMode = (typeof CABLE_NUMBERING_MODES)[number];
export type TitleBlockDefaultKey = 'drawnBy' | 'scale' | 'notes';

export interface CodeFormatPart {
  source: string;
  style: string;
}

export interface OrganizationDefaults {
  cableNumberingMode?: CableNumberingMode;
  codeFormat?: CodeFormatPart[];
  tricicloBlockSize?: number;
  localCableTagEnabled?: boolean;
  titleBlock?: Partial<Record<TitleBlockDefaultKey, string>>;
}

export const TITLE_BLOCK_DEFAULT_KEYS: readonly TitleBlockDefaultKey[] = ['drawnBy', 'scale', 'notes'];
export const MAX_CODE_FORMAT_PARTS = 8;
export const TRICICLO_BLOCK_SIZE_RANGE = { min: 1, max: 10000 } as const;
const MAX_TITLE_BLOCK_TEXT = 200;

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);

function codeFormatOf(value: unknown): CodeFormatPart[] | undefined {
  if (!Array.isArray(value)) return undefined;
  // One malformed part makes the whole format unusable.
  if (!value.every((part) => isRecord(part) && typeof part.source === 'string' && typeof part.style === 'string')) return undefined;
  return value.slice(0, MAX_CODE_FORMAT_PARTS).map((part: CodeFormatPart) => ({ source: part.source, style: part.style }));
}

function titleBlockOf(value: unknown): OrganizationDefaults['titleBlock'] {
  if (!isRecord(value)) return undefined;
  const titleBlock: Partial<Record<TitleBlockDefaultKey, string>> = {};
  for (const key of TITLE_BLOCK_DEFAULT_KEYS) {
    const text = typeof value[key] === 'string' ? (value[key] as string).trim() : '';
    if (text !== '' && text.length <= MAX_TITLE_BLOCK_TEXT) titleBlock[key] = text;
  }
  return Object.keys(titleBlock).length > 0 ? titleBlock : undefined;
}

/** Only the fields that pass their rule remain; anything else, the value itself included, is dropped. */
export function sanitizeOrganizationDefaults(value: unknown): OrganizationDefaults {
  if (!isRecord(value)) return {};
  const defaults: OrganizationDefaults = {};
  if ((CABLE_NUMBERING_MODES as readonly unknown[]).includes(value.cableNumberingMode)) defaults.cableNumberingMode = value.cableNumberingMode as CableNumberingMode;
  const codeFormat = codeFormatOf(value.codeFormat);
  if (codeFormat) defaults.codeFormat = codeFormat;
  const size = value.tricicloBlockSize;
  if (typeof size === 'number' && Number.isInteger(size) && size >= TRICICLO_BLOCK_SIZE_RANGE.min && size <= TRICICLO_BLOCK_SIZE_RANGE.max) {
    defaults.tricicloBlockSize = size;
  }
  if (typeof value.localCableTagEnabled === 'boolean') defaults.localCableTagEnabled = value.localCableTagEnabled;
  const titleBlock = titleBlockOf(value.titleBlock);
  if (titleBlock) defaults.titleBlock = titleBlock;
  return defaults;
}
