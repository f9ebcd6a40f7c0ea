// Screen-only layers of the schematic: cables, their codes, port captions and numbers, part numbers.
import { sourceText } from '../../../i18n/sourceText';
export const LAYERS = [
  { key: 'cables', label: sourceText('Cavi') },
  { key: 'cableLabels', label: sourceText('Codici cavo') },
  { key: 'portCaptions', label: sourceText('Didascalie porte') },
  { key: 'portNumbers', label: sourceText('Numeri porta') },
  { key: 'partNumbers', label: sourceText('Modello / part number') },
] as const;
export type LayerKey = (typeof LAYERS)[number]['key'];
export type PresentationLayers = Record<LayerKey, boolean>;

export const ALL_LAYERS: PresentationLayers = Object.freeze({ cables: true, cableLabels: true, portCaptions: true, portNumbers: true, partNumbers: true });

/** Every layer shown unless stored as false. */
export function normalizeLayers(value: unknown): PresentationLayers {
  const source = value && typeof value === 'object' ? (value as Record<string, unknown>) : {};
  return Object.fromEntries(LAYERS.map(({ key }) => [key, source[key] !== false])) as PresentationLayers;
}

export const anyLayerHidden = (layers: PresentationLayers): boolean => LAYERS.some(({ key }) => !layers[key]);
