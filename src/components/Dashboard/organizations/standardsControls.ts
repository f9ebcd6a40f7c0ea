// The controls of the organization's standards editor, one per labelled default, and what setting
// one does to the defaults: no value (or an empty text) removes the key, a value replaces it. Keys
// without a control are left as they were loaded.
import type { OrganizationDefaults, TitleBlockDefaultKey } from '../templates/organizationDefaults';
import { TRICICLO_BLOCK_SIZE_RANGE } from '../templates/organizationDefaults';
import { sourceText } from '../../../i18n/sourceText';

export type StandardsControl = 'cableNumberingMode' | 'tricicloBlockSize' | 'localCableTagEnabled' | `titleBlock.${TitleBlockDefaultKey}`;

export const STANDARDS_CONTROLS: ReadonlyArray<{ control: StandardsControl; label: string }> = Object.freeze([
  { control: 'cableNumberingMode', label: sourceText('Numerazione cavi') },
  { control: 'tricicloBlockSize', label: sourceText('Blocco numerazione (Triciclo)') },
  { control: 'localCableTagEnabled', label: sourceText('Etichetta cavo locale') },
  { control: 'titleBlock.drawnBy', label: sourceText('Cartiglio: redatto da') },
  { control: 'titleBlock.scale', label: sourceText('Cartiglio: scala') },
  { control: 'titleBlock.notes', label: sourceText('Cartiglio: note') },
]);

/** The control's current value as its field shows it: an empty text for no value. */
export function standardsControlValue(defaults: OrganizationDefaults, control: StandardsControl): string {
  if (control.startsWith('titleBlock.')) return defaults.titleBlock?.[control.slice('titleBlock.'.length) as TitleBlockDefaultKey] ?? '';
  const value = defaults[control as Exclude<StandardsControl, `titleBlock.${string}`>];
  return value === undefined ? '' : String(value);
}

/** The defaults with one control set from its field's text. */
export function withStandardsControl(defaults: OrganizationDefaults, control: StandardsControl, text: string): OrganizationDefaults {
  const next: OrganizationDefaults = { ...defaults };
  if (control.startsWith('titleBlock.')) {
    const key = control.slice('titleBlock.'.length) as TitleBlockDefaultKey;
    const titleBlock = { ...defaults.titleBlock };
    if (text === '') delete titleBlock[key];
    else titleBlock[key] = text;
    if (Object.keys(titleBlock).length > 0) next.titleBlock = titleBlock;
    else delete next.titleBlock;
    return next;
  }
  if (control === 'cableNumberingMode') {
    if (text === 'zone' || text === 'triciclo') next.cableNumberingMode = text;
    else delete next.cableNumberingMode;
  } else if (control === 'localCableTagEnabled') {
    if (text === 'true' || text === 'false') next.localCableTagEnabled = text === 'true';
    else delete next.localCableTagEnabled;
  } else {
    const size = text.trim() === '' ? Number.NaN : Number(text);
    if (Number.isInteger(size) && size >= TRICICLO_BLOCK_SIZE_RANGE.min && size <= TRICICLO_BLOCK_SIZE_RANGE.max) next.tricicloBlockSize = size;
    else delete next.tricicloBlockSize;
  }
  return next;
}
