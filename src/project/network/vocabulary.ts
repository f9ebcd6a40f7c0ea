// The network's fixed vocabularies: each value with the label it is shown with and, where lists
// show one, the tone of its badge. The value lists the records accept are derived from these.
import { translate } from '../../i18n';

export type NetworkTone = 'ok' | 'progress' | 'none' | 'neutral';

interface Entry<V extends string> {
  value: V;
  label: string;
}
interface TonedEntry<V extends string> extends Entry<V> {
  tone: NetworkTone;
}

export const ADDRESSING_MODE_OPTIONS: ReadonlyArray<TonedEntry<'static' | 'dhcp' | 'unassigned'>> = Object.freeze([
  { value: 'static', label: translate('Statico'), tone: 'ok' },
  { value: 'dhcp', label: translate('DHCP'), tone: 'progress' },
  { value: 'unassigned', label: translate('Non configurato'), tone: 'none' },
]);

export const INTERFACE_ROLE_OPTIONS: ReadonlyArray<Entry<string>> = Object.freeze([
  { value: 'management', label: translate('Gestione') },
  { value: 'control', label: translate('Controllo') },
  { value: 'dante-primary', label: translate('Dante primario') },
  { value: 'dante-secondary', label: translate('Dante secondario') },
  { value: 'av', label: translate('Video / AV over IP') },
  { value: 'data', label: translate('Dati') },
  { value: 'other', label: translate('Altro') },
]);

/** The purposes a subnet can be documented with, in the order pickers list them. */
export const SUBNET_PURPOSE_OPTIONS: ReadonlyArray<Entry<string>> = Object.freeze([
  { value: '', label: '—' },
  { value: 'control', label: translate('AV Control') },
  { value: 'dante-primary', label: translate('Dante Primary') },
  { value: 'dante-secondary', label: translate('Dante Secondary') },
  { value: 'av', label: translate('Video over IP') },
  { value: 'management', label: translate('Management') },
  { value: 'uplink', label: translate('Uplink / Internet') },
  { value: 'other', label: translate('Altro') },
]);

export const SWITCH_PORT_MODE_OPTIONS: ReadonlyArray<TonedEntry<'' | 'access' | 'trunk' | 'disabled'>> = Object.freeze([
  { value: '', label: translate('Non documentata'), tone: 'none' },
  { value: 'access', label: translate('Access (untagged)'), tone: 'ok' },
  { value: 'trunk', label: translate('Trunk (tagged)'), tone: 'progress' },
  { value: 'disabled', label: translate('Disabilitata'), tone: 'neutral' },
]);

/** The entry of a value, or undefined for a value the list does not know. */
export function vocabularyEntry<V extends string, E extends Entry<V>>(options: ReadonlyArray<E>, value: unknown): E | undefined {
  return options.find((option) => option.value === value);
}
