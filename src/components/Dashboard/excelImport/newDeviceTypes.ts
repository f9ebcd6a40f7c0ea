// Device types made up for product codes that no library knows: a name, a category, a size and a
// power figure guessed from the partner's price list when it has the code, no ports.
import type { DeviceType } from '../../../library/types';
import { btuPerWatt } from '../../../project/power/heatLoad';
import type { PriceRow } from './partnerOffer';
import { sourceText } from '../../../i18n/sourceText';

export const IMPORTED_TYPE_PREFIX = 'imp-xls-';
const IMPORTED_TYPE_COLOR = '#475569';
const DEFAULT_SIZE = { width: 100, height: 60 } as const;

export const IMPORT_CATEGORIES = ['networking', 'av', 'home-automation', 'security', 'communications', 'custom'] as const;
export type ImportCategory = (typeof IMPORT_CATEGORIES)[number];

/** Italian labels of the preview; shown through `translate`. */
export const IMPORT_CATEGORY_LABELS: Readonly<Record<ImportCategory, string>> = {
  networking: sourceText('Rete'),
  av: sourceText('Audio/Video'),
  'home-automation': sourceText('Home Automation'),
  security: sourceText('Security'),
  communications: sourceText('Comunicazioni'),
  custom: sourceText('Personalizzati'),
};

const CATEGORY_RULES: ReadonlyArray<[ReadonlyArray<string>, ImportCategory]> = [
  [['network'], 'networking'],
  [['home automation'], 'home-automation'],
  [['security', 'cctv'], 'security'],
  [['comunicaz', 'communication'], 'communications'],
  [['audio', 'video'], 'av'],
];

export function guessImportCategory(text: string | null | undefined): ImportCategory {
  const lower = (text ?? '').toLowerCase();
  return CATEGORY_RULES.find(([words]) => words.some((word) => lower.includes(word)))?.[1] ?? 'custom';
}

/** The numbers written in a text, a comma read as the decimal point ("60,5 x 40" → 60.5, 40). */
export function numbersIn(text: string | null | undefined): number[] {
  return Array.from((text ?? '').matchAll(/\d+(?:[.,]\d+)?/g), (match) => Number(match[0].replace(',', '.')));
}

function sizeOf(dimensioni: string | undefined): { width: number; height: number } {
  const [first, second] = numbersIn(dimensioni);
  if (second === undefined) return { ...DEFAULT_SIZE };
  return { width: first || DEFAULT_SIZE.width, height: second || DEFAULT_SIZE.height };
}

/** The consumption in watts; a figure in BTU/h is turned into watts. */
function wattsOf(price: PriceRow | undefined): number {
  if (!price) return 0;
  if (price.consumo !== '') return numbersIn(price.consumo)[0] ?? 0;
  const btu = numbersIn(price.btu)[0];
  return btu === undefined ? 0 : Math.round((btu / btuPerWatt) * 10) / 10;
}

/** `code` is the product code as first written in the sheet. */
export function guessNewDeviceType(code: string, price?: PriceRow): DeviceType {
  return {
    id: IMPORTED_TYPE_PREFIX + code.toLowerCase(),
    name: price?.nameIta || code,
    category: guessImportCategory(price?.categoria),
    manufacturer: price?.brand ?? '',
    partNumber: code,
    ...sizeOf(price?.dimensioni),
    color: IMPORTED_TYPE_COLOR,
    ru: 0,
    description: price?.descrizioneIta ?? '',
    wattsMax: wattsOf(price),
    ports: [],
  };
}
