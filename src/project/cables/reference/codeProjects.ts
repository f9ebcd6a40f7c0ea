// Seeded synthetic projects for cable numbering: zones with and without their own prefixes and
// start numbers, devices in and out of the catalogue's zones, cables whose codes mix classic,
// template and hand-typed forms, spares, and random code settings.
import { makeDeviceRecord } from '../../deviceRecords';
import type { CableCodeTemplate, CodeFormatPart, Connection, Device } from '../../records';
import type { CableTypeRecord, FloorRecord, ZoneRecord } from '../../zones';
import { CODE_TEMPLATE_SEPARATORS, CODE_TEMPLATE_TOKENS, zoneCablePrefix, type CodeSettings } from '../codes';

export interface CodeProject {
  zones: ZoneRecord[];
  floors: FloorRecord[];
  devices: Device[];
  connections: Connection[];
  cableTypes: CableTypeRecord[];
  settings: Required<CodeSettings>;
}

export interface CodeProjectSize {
  cables: number;
  zones: number;
  /** Share of cables whose code is typed by hand or comes from a template (0..1). */
  oddCodes?: number;
  /** Draw the code settings and zone fields at random (else default classic settings, no template, every zone coded). */
  randomSettings?: boolean;
}

type Rand = () => number;
const pick = <T>(rand: Rand, list: ReadonlyArray<T>): T => list[Math.floor(rand() * list.length)];
const chance = (rand: Rand, p: number) => rand() < p;
const int = (rand: Rand, below: number) => Math.floor(rand() * below);

const FLOORS: FloorRecord[] = [
  { id: 'fl-1', name: 'Piano 1', code: 'P1' },
  { id: 'fl-2', name: 'Piano Terra', code: 'PT' },
  { id: 'fl-3', name: 'Interrato' },
];
const ZONE_WORDS = ['Sala', 'Regia', 'Ufficio', 'Tecnico', 'Nord', 'Magazzino', 'Àrea', 'Hall', 'Bar', 'Cucina'];
const HAND_TYPED = ['XYZ', 'TEC-1-05', 'tec-7', 'A--01', '-03', '-S-04', 'P1SR-S-7', 'CTR-LAN-X1', 'CTR-LAN-7', '123', 'CAM01SW0201', 'S-S-2', 'LAN.05', 'LAN_5_B', 'ZZ-' + '9'.repeat(30), '0'.repeat(26) + '7', ''];
const SIGNALS = ['lan', 'video', 'power'];

function randomZone(rand: Rand, i: number, random: boolean): ZoneRecord {
  const words = 1 + int(rand, 3);
  const name = `${Array.from({ length: words }, () => pick(rand, ZONE_WORDS)).join(' ')} ${i}`;
  const zone: ZoneRecord = { id: `zone-${i}`, name, floor: pick(rand, FLOORS).name };
  if (!random || chance(rand, 0.7)) zone.code = `Z${i}`;
  if (random && chance(rand, 0.2)) zone.cablePrefix = pick(rand, [' tec ', 'tec-1', 'A', 'B-', `V${i}`]);
  if (random && chance(rand, 0.2)) zone.cableStartNumber = pick(rand, [0, 1, 5, 20, 100]);
  return zone;
}

function randomFormat(rand: Rand): CodeFormatPart[] {
  if (chance(rand, 0.2)) return [];
  return Array.from({ length: 1 + int(rand, 3) }, () => ({ source: pick(rand, ['zone', 'floor'] as const), style: pick(rand, ['initials', 'firstLetter', 'manual'] as const) }));
}

function randomTemplate(rand: Rand): CableCodeTemplate {
  const tokens: string[] = CODE_TEMPLATE_TOKENS.filter(() => chance(rand, 0.5));
  if (chance(rand, 0.8) && !tokens.includes('N')) tokens.push('N');
  for (let i = tokens.length - 1; i > 0; i -= 1) {
    const j = int(rand, i + 1);
    [tokens[i], tokens[j]] = [tokens[j], tokens[i]];
  }
  if (chance(rand, 0.05)) tokens.push(pick(rand, ['WHAT', 'N']));
  return { tokens, separator: pick(rand, CODE_TEMPLATE_SEPARATORS), pad: 1 + int(rand, 3) };
}

export function randomCodeSettings(rand: Rand, random: boolean): Required<CodeSettings> {
  if (!random) return { cableCodeTemplate: null, cableNumberingMode: 'zone', localCableTagEnabled: true, codeFormat: [{ source: 'floor', style: 'initials' }, { source: 'zone', style: 'initials' }], tricicloBlockSize: 50 };
  return {
    cableCodeTemplate: chance(rand, 0.5) ? randomTemplate(rand) : null,
    cableNumberingMode: pick(rand, ['zone', 'triciclo']),
    localCableTagEnabled: chance(rand, 0.7),
    codeFormat: randomFormat(rand),
    tricicloBlockSize: pick(rand, [1, 3, 10, 50]),
  };
}

export function codeProject(rand: Rand, size: CodeProjectSize): CodeProject {
  const random = size.randomSettings ?? true;
  const odd = size.oddCodes ?? 0.3;
  const zones = Array.from({ length: size.zones }, (_, i) => randomZone(rand, i, random));
  const cableTypes: CableTypeRecord[] = [
    { id: 'pct-lan', label: 'RJ45', code: 'LAN' },
    { id: 'pct-av', label: 'HDMI', code: 'hdmi' },
    { id: 'pct-none', label: 'Senza codice', code: '' },
  ];
  const settings = randomCodeSettings(rand, random);
  const devices: Device[] = [];
  const deviceIn = (zone: ZoneRecord | null) => {
    const fields: Partial<Device> = { zone: zone ? zone.name : chance(rand, 0.5) ? '' : 'Fuori catalogo', zoneId: zone && chance(rand, 0.8) ? zone.id : null };
    if (chance(rand, 0.9)) fields.uniqueCode = `D${devices.length}`;
    const d = { ...makeDeviceRecord({ id: `dev-${devices.length}`, typeId: 'bench-box', x: 0, y: 0, label: `D${devices.length}` }), ...fields } as Device;
    devices.push(d);
    return d;
  };
  const zoneOrNone = () => (chance(rand, 0.95) && zones.length > 0 ? pick(rand, zones) : null);
  const connections: Connection[] = [];
  const numbers = new Map<string, number>();
  for (let i = 0; i < size.cables; i += 1) {
    const toZone = zoneOrNone();
    const fromZone = chance(rand, 0.3) ? toZone : zoneOrNone();
    const spare = chance(rand, 0.05);
    const from = spare ? null : deviceIn(fromZone);
    const to = spare ? null : deviceIn(toZone);
    const prefix = zoneCablePrefix(toZone?.name ?? '', settings.codeFormat, zones, FLOORS, toZone?.id);
    const n = (numbers.get(prefix) ?? 0) + 1 + int(rand, 2);
    numbers.set(prefix, n);
    let code: string;
    if (chance(rand, odd)) code = chance(rand, 0.5) ? pick(rand, HAND_TYPED) : `${toZone?.code ?? 'Z'}${pick(rand, CODE_TEMPLATE_SEPARATORS)}LAN-${String(n).padStart(2, '0')}`;
    else code = `${prefix}-${fromZone === toZone && chance(rand, 0.8) ? 'S-' : ''}${String(n).padStart(2, '0')}`;
    const ends = spare
      ? { spare: true, fromZone: fromZone?.name ?? '', toZone: toZone?.name ?? '', fromZoneId: fromZone?.id ?? null, toZoneId: toZone?.id ?? null }
      : { fromDeviceId: from!.id, fromPortId: 'p1', toDeviceId: to!.id, toPortId: 'p1' };
    connections.push({
      id: `cbl-${i}`,
      fromDeviceId: null,
      fromPortId: null,
      toDeviceId: null,
      toPortId: null,
      ...ends,
      type: pick(rand, SIGNALS),
      code,
      physicalCableTypeId: chance(rand, 0.7) ? pick(rand, cableTypes).id : null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
    });
  }
  return { zones, floors: FLOORS, devices, connections, cableTypes, settings };
}
