// Which connector a port has: its family (RJ45, XLR, D-sub...) and, for families that come in
// several forms, its variant. A port may name a variant its port type offers; otherwise the
// connector follows from the port type and the port's label.

import { translate } from '../i18n';
import type { Port, PortType } from '../library/types';

export interface ResolvedConnector {
  family: string;
  variant: string | null;
}

interface Family {
  label: () => string;
  defaultVariant: string | null;
  /** The variant a port's label asks for, or null. */
  fromLabel?: (label: string) => string | null;
}

const fixed = (text: string) => () => text;

const poles = (label: string): string | null => {
  const match = /(\d+)\s*(?:P\b|POLI|PIN)/.exec(label);
  if (!match) return null;
  return String(Math.min(24, Math.max(2, Number(match[1]))));
};

export const CONNECTOR_FAMILIES: Readonly<Record<string, Family>> = Object.freeze({
  rj45: { label: fixed('RJ45 (8P8C)'), defaultVariant: null },
  rj11: { label: fixed('RJ11 (6P)'), defaultVariant: null },
  hdmi: { label: fixed('HDMI Type A'), defaultVariant: null },
  displayport: { label: fixed('DisplayPort'), defaultVariant: 'full' },
  'usb-a': { label: fixed('USB-A'), defaultVariant: null },
  'usb-b': { label: fixed('USB-B'), defaultVariant: null },
  'usb-c': { label: fixed('USB-C'), defaultVariant: null },
  'usb-micro-b': { label: fixed('USB Micro-B'), defaultVariant: null },
  'usb-mini-b': { label: fixed('USB Mini-B'), defaultVariant: null },
  dvi: { label: fixed('DVI'), defaultVariant: 'd' },
  rca: { label: fixed('RCA (phono)'), defaultVariant: null },
  bnc: { label: fixed('BNC'), defaultVariant: null },
  'f-type': { label: fixed('F-type'), defaultVariant: null },
  'n-type': { label: fixed('N-type'), defaultVariant: null },
  xlr: {
    label: fixed('XLR'),
    defaultVariant: '3f',
    fromLabel: (label) => `${/5 ?PIN|5 ?POLI|XLR ?5/.test(label) ? 5 : 3}${label.includes('OUT') ? 'm' : 'f'}`,
  },
  speakon: { label: fixed('Speakon'), defaultVariant: '4' },
  'binding-post': { label: fixed('Binding post / banana'), defaultVariant: null },
  powercon: { label: fixed('powerCON'), defaultVariant: null },
  jack: {
    label: fixed('Jack'),
    defaultVariant: '3.5',
    fromLabel: (label) => (/6[.,]3|1\/4/.test(label) ? '6.35' : /3[.,]5/.test(label) ? '3.5' : null),
  },
  euroblock: { label: fixed('Euroblock / Phoenix'), defaultVariant: '3', fromLabel: poles },
  'screw-terminal': { label: () => translate('Morsetti a vite'), defaultVariant: '2', fromLabel: poles },
  dsub: {
    label: fixed('D-sub'),
    defaultVariant: 'de9',
    fromLabel: (label) => (/25/.test(label) ? 'db25' : /VGA|15/.test(label) ? 'de15' : /9/.test(label) ? 'de9' : null),
  },
  'iec-c14': { label: fixed('IEC C14'), defaultVariant: null },
  'iec-c20': { label: fixed('IEC C20'), defaultVariant: null },
  'iec-c13': { label: fixed('IEC C13'), defaultVariant: null },
  'iec-c19': { label: fixed('IEC C19'), defaultVariant: null },
  'barrel-dc': { label: fixed('Barrel DC'), defaultVariant: null },
  'fiber-sc': { label: () => translate('Fibra SC'), defaultVariant: null },
  'fiber-st': { label: () => translate('Fibra ST'), defaultVariant: null },
  'lc-duplex': { label: () => translate('Fibra LC duplex'), defaultVariant: null },
  sfp: { label: fixed('SFP / QSFP cage'), defaultVariant: 'sfp', fromLabel: (label) => (label.includes('QSFP') ? 'qsfp' : null) },
  toslink: { label: fixed('Toslink (JIS F05)'), defaultVariant: null },
});

interface Variant {
  family: string;
  variant: string | null;
  label: () => string;
}

const variant = (family: string, value: string | null, label: () => string): Variant => ({ family, variant: value, label });

/** The variants a port may name, by id. */
export const CONNECTOR_VARIANTS: Readonly<Record<string, Variant>> = Object.freeze({
  'usb-a': variant('usb-a', null, fixed('USB-A')),
  'usb-b': variant('usb-b', null, fixed('USB-B')),
  'usb-c': variant('usb-c', null, fixed('USB-C')),
  'usb-micro-b': variant('usb-micro-b', null, fixed('USB Micro-B')),
  'usb-mini-b': variant('usb-mini-b', null, fixed('USB Mini-B')),
  'jack-3.5': variant('jack', '3.5', () => translate('Jack 3,5 mm')),
  'jack-6.35': variant('jack', '6.35', () => translate('Jack 6,35 mm')),
  'xlr-3f': variant('xlr', '3f', fixed('XLR 3 (F)')),
  'xlr-3m': variant('xlr', '3m', fixed('XLR 3 (M)')),
  'xlr-5f': variant('xlr', '5f', fixed('XLR 5 (F)')),
  'xlr-5m': variant('xlr', '5m', fixed('XLR 5 (M)')),
  de15: variant('dsub', 'de15', fixed('DE-15 (VGA)')),
  de9: variant('dsub', 'de9', fixed('DE-9')),
  db25: variant('dsub', 'db25', fixed('DB-25')),
  'dvi-d': variant('dvi', 'd', fixed('DVI-D')),
  'dvi-i': variant('dvi', 'i', fixed('DVI-I')),
  displayport: variant('displayport', 'full', fixed('DisplayPort')),
  'mini-displayport': variant('displayport', 'mini', fixed('Mini DisplayPort')),
  sfp: variant('sfp', 'sfp', fixed('SFP')),
  qsfp: variant('sfp', 'qsfp', fixed('QSFP')),
  'lc-duplex': variant('lc-duplex', null, fixed('LC duplex')),
  'fiber-sc': variant('fiber-sc', null, fixed('SC')),
  'fiber-st': variant('fiber-st', null, fixed('ST')),
  'speakon-nl4': variant('speakon', '4', fixed('Speakon NL4')),
  'speakon-nl8': variant('speakon', '8', fixed('Speakon NL8')),
  'screw-terminal': variant('screw-terminal', null, () => translate('Morsetti a vite')),
  'binding-post': variant('binding-post', null, fixed('Binding post / banana')),
  'iec-c13': variant('iec-c13', null, fixed('IEC C13')),
  'iec-c14': variant('iec-c14', null, fixed('IEC C14')),
  'iec-c19': variant('iec-c19', null, fixed('IEC C19')),
  'iec-c20': variant('iec-c20', null, fixed('IEC C20')),
  'barrel-dc': variant('barrel-dc', null, fixed('Barrel DC')),
});

const VARIANTS_OF_TYPE: Readonly<Record<string, readonly string[]>> = Object.freeze({
  usb: ['usb-a', 'usb-b', 'usb-c', 'usb-micro-b', 'usb-mini-b'],
  jack: ['jack-3.5', 'jack-6.35'],
  audio: ['xlr-3f', 'xlr-3m', 'xlr-5f', 'xlr-5m'],
  vga: ['de15', 'dvi-d', 'dvi-i', 'db25', 'de9'],
  serial: ['de9', 'db25'],
  displayport: ['displayport', 'mini-displayport'],
  sfp: ['sfp', 'qsfp'],
  optical: ['lc-duplex', 'fiber-sc', 'fiber-st'],
  speaker: ['speakon-nl4', 'speakon-nl8'],
  'speaker-terminal': ['screw-terminal', 'binding-post'],
  power: ['iec-c13', 'iec-c14', 'iec-c19', 'iec-c20', 'barrel-dc'],
});

const USB = 'usb';

const DEFAULT_FAMILY: Readonly<Record<string, string>> = Object.freeze({
  lan: 'rj45', dante: 'rj45', phone: 'rj11', video: 'hdmi', displayport: 'displayport', audio: 'xlr', speaker: 'speakon',
  'speaker-terminal': 'screw-terminal', relay: 'screw-terminal', knx: 'screw-terminal', dali: 'screw-terminal',
  euroblock: 'euroblock', rca: 'rca', spdif: 'rca', composite: 'bnc', sdi: 'bnc', 'rf-coax': 'f-type', antenna: 'n-type',
  jack: 'jack', usb: USB, serial: 'dsub', vga: 'dsub', 'iec-c14': 'iec-c14', 'iec-c20': 'iec-c20', powercon: 'powercon',
  optical: 'lc-duplex', sfp: 'sfp', toslink: 'toslink',
});

// The first pattern that matches a type's connector text names the family.
const FAMILY_PATTERNS: ReadonlyArray<readonly [RegExp, string]> = [
  [/\bRJ ?45\b|\b8P8C\b/i, 'rj45'],
  [/\bRJ ?1[12]\b/i, 'rj11'],
  [/\bHDMI\b/i, 'hdmi'],
  [/\bDISPLAY ?PORT\b|\bDP\b/i, 'displayport'],
  [/\bXLR/i, 'xlr'],
  [/\bSPEAKON\b|\bNL4\b/i, 'speakon'],
  [/\bPOWERCON\b/i, 'powercon'],
  [/\bBNC\b/i, 'bnc'],
  [/\bRCA\b|\bPHONO\b/i, 'rca'],
  [/\bF-TYPE\b/i, 'f-type'],
  [/\bN-TYPE\b/i, 'n-type'],
  [/\bEUROBLOCK\b|\bPHOENIX\b/i, 'euroblock'],
  [/\bDB25\b|\bDB9\b|\bDE9\b|\bD-SUB\b/i, 'dsub'],
  [/\bC14\b/i, 'iec-c14'],
  [/\bC20\b/i, 'iec-c20'],
  [/\bTOSLINK\b/i, 'toslink'],
  [/\bQ?SFP/i, 'sfp'],
  [/\bUSB/i, USB],
  [/\bJACK\b/i, 'jack'],
];

function usbFamily(label: string): string {
  if (/(?:USB|TYPE)[\s-]*C/.test(label)) return 'usb-c';
  if (/(?:USB|TYPE)[\s-]*B/.test(label)) return 'usb-b';
  return 'usb-a';
}

export function connectorOptionsFor(portTypeId: string): Array<{ id: string; label: string }> {
  return (VARIANTS_OF_TYPE[portTypeId] ?? []).map((id) => ({ id, label: CONNECTOR_VARIANTS[id].label() }));
}

/** The port names a variant that its port type offers. */
export function hasConnectorVariant(port: Pick<Port, 'type' | 'connector'>): boolean {
  return typeof port.connector === 'string' && (VARIANTS_OF_TYPE[port.type] ?? []).includes(port.connector);
}

const labelVariant = (family: string, label: string) => CONNECTOR_FAMILIES[family]?.fromLabel?.(label) ?? null;

export function resolveConnector(type: Pick<PortType, 'id' | 'connector'> | null | undefined, port: Pick<Port, 'type' | 'label' | 'connector'>): ResolvedConnector | null {
  const label = String(port.label ?? '').toUpperCase();
  if (hasConnectorVariant(port)) {
    const chosen = CONNECTOR_VARIANTS[port.connector as string];
    return { family: chosen.family, variant: chosen.variant ?? labelVariant(chosen.family, label) ?? CONNECTOR_FAMILIES[chosen.family].defaultVariant };
  }
  const typeId = type?.id ?? port.type;
  let family = DEFAULT_FAMILY[typeId] ?? FAMILY_PATTERNS.find(([pattern]) => pattern.test(String(type?.connector ?? '')))?.[1] ?? null;
  if (family === USB) family = usbFamily(label);
  if (!family || !CONNECTOR_FAMILIES[family]) return null;
  const value = labelVariant(family, label) ?? (typeId === 'vga' && family === 'dsub' ? 'de15' : null) ?? CONNECTOR_FAMILIES[family].defaultVariant;
  return { family, variant: value };
}

const VARIANT_BY_CONNECTOR = new Map(Object.values(CONNECTOR_VARIANTS).map((v) => [`${v.family}/${v.variant}`, v]));

/** The matching variant's label, else the family's, else empty. */
export function connectorLabel(connector: ResolvedConnector | null | undefined): string {
  if (!connector) return '';
  const match = VARIANT_BY_CONNECTOR.get(`${connector.family}/${connector.variant}`);
  if (match) return match.label();
  return CONNECTOR_FAMILIES[connector.family]?.label() ?? '';
}
