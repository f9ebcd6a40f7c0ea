// The per-walk indexes against the project model's own helpers, step by step over random
// projects: the same port use, the same codes, the same template failures.

import { describe, expect, it } from 'vitest';
import { codeForNewCable, nextCableCode } from '../../../project/cables/codes';
import { makeDeviceRecord } from '../../../project/deviceRecords';
import { isPortOccupied } from '../../../project/portUse';
import { DEFAULT_CODE_FORMAT, type CableCodeTemplate, type CodeFormatPart, type Connection, type Device } from '../../../project/records';
import { newCableEndpointZones, type FloorRecord, type ZoneRecord } from '../../../project/zones';
import { seededRandom } from '../../../utils/seededRandom';
import { TEST_TYPES } from '../testing/batchFixtures';
import { pick, randomProject, type Random } from '../testing/randomBatches';
import { CableCoder, PortUse, type NumberingSettings } from './walkIndexes';
import { WorkingList } from './workingList';

const TEMPLATES: Array<CableCodeTemplate | null> = [null, null, { tokens: ['TYPE', 'N'] }, { tokens: ['SRC_ZONE', 'DST_ZONE', 'N'], separator: '/', pad: 3 }, { tokens: ['DST_ZONE', 'TYPE'] }];
const FORMATS: ReadonlyArray<ReadonlyArray<CodeFormatPart>> = [DEFAULT_CODE_FORMAT, [{ source: 'zone', style: 'firstLetter' }], [{ source: 'floor', style: 'manual' }, { source: 'zone', style: 'manual' }]];

function randomZones(random: Random): ZoneRecord[] {
  return [
    { id: 'z1', name: 'Sala', code: random() < 0.7 ? 'SL' : '', floor: 'Terra' },
    { id: 'z2', name: 'Regia', code: 'RG', cablePrefix: random() < 0.3 ? 'REG' : undefined, cableStartNumber: random() < 0.3 ? 10 : undefined },
    { id: 'z3', name: 'Locale tecnico', code: 'LT', floor: 'Primo' },
  ];
}

function randomSettings(random: Random): NumberingSettings {
  return {
    cableCodeTemplate: pick(random, TEMPLATES),
    cableNumberingMode: pick(random, ['zone', 'triciclo']),
    localCableTagEnabled: random() < 0.5,
    codeFormat: pick(random, FORMATS),
    tricicloBlockSize: pick(random, [10, 50]),
  };
}

/** The code the store's own helpers give a new cable drawn between these two devices. */
function referenceCode(settings: NumberingSettings, draft: Connection, devices: ReadonlyArray<Device>, cables: ReadonlyArray<Connection>, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>) {
  if (settings.cableCodeTemplate) {
    const result = codeForNewCable(settings.cableCodeTemplate, draft, devices, zones, [], cables.map((c) => c.code));
    return result.ok ? { ok: true, code: result.code } : { ok: false, reason: result.reason };
  }
  const ends = newCableEndpointZones(null, zones, devices.find((d) => d.id === draft.fromDeviceId), devices.find((d) => d.id === draft.toDeviceId));
  const code = nextCableCode(cables, ends.fromZone, ends.toZone, settings.cableNumberingMode, zones, settings.localCableTagEnabled, settings.codeFormat, floors, ends.fromZoneId, ends.toZoneId, settings.tricicloBlockSize);
  return { ok: true, code };
}

describe('per-walk indexes', () => {
  it('answer port use and cable codes exactly as the project helpers do, as the lists change', () => {
    for (let seed = 1; seed <= 150; seed += 1) {
      const random = seededRandom(seed);
      const state = randomProject(random);
      const settings = randomSettings(random);
      const lists = {
        devices: new WorkingList(state.devices),
        connections: new WorkingList(state.connections),
        zones: new WorkingList<ZoneRecord>(randomZones(random)),
        floors: new WorkingList<FloorRecord>([{ id: 'f1', name: 'Terra', code: 'T' }, { id: 'f2', name: 'Primo' }]),
      };
      const coder = new CableCoder(settings, lists, []);
      // Port use is asked about some of the existing devices, and about every device added since.
      const asked = new Set(state.devices.filter(() => random() < 0.5).map((d) => d.id));
      const portUse = new PortUse(lists.connections, asked);
      const anyDevice = () => lists.devices.at(Math.floor(random() * lists.devices.length));
      const askedDevice = () => {
        const candidates = lists.devices.list.filter((d) => asked.has(d.id) || d.id.startsWith('dn'));
        return candidates.length > 0 ? pick(random, candidates) : anyDevice();
      };
      const anyPort = (d: Device) => pick(random, (TEST_TYPES[d.typeId]?.ports ?? []).map((p) => p.id).concat('p1'));

      for (let step = 0; step < 40; step += 1) {
        const roll = random();
        if (roll < 0.35) {
          const d = askedDevice();
          if (!asked.has(d.id) && !d.id.startsWith('dn')) continue;
          const port = anyPort(d);
          expect(portUse.isOccupied(d.id, port), `seed ${seed} step ${step}`).toBe(isPortOccupied(lists.connections.list, d.id, port));
        } else if (roll < 0.8) {
          const [from, to] = [askedDevice(), random() < 0.5 ? askedDevice() : anyDevice()];
          const draft: Connection = {
            id: `new-${step}`,
            fromDeviceId: from.id,
            fromPortId: anyPort(from),
            toDeviceId: to.id,
            toPortId: anyPort(to),
            type: pick(random, ['lan', 'video', 'speaker']),
            code: '',
            physicalCableTypeId: null,
            manualPoints: null,
            layoutRoute: null,
            locked: false,
          };
          const code = coder.codeFor(draft);
          expect(code, `seed ${seed} step ${step}`).toEqual(referenceCode(settings, draft, lists.devices.list, lists.connections.list, lists.zones.list, lists.floors.list));
          if (!code.ok) continue;
          const cable = { ...draft, code: code.code };
          lists.connections.append(cable);
          portUse.noteCable(cable);
          coder.noteCode(code.code);
        } else if (roll < 0.9) {
          const index = Math.floor(random() * lists.devices.length);
          const zone = pick(random, lists.zones.list);
          const moved = { ...lists.devices.at(index), zone: zone.name, zoneId: zone.id, uniqueCode: `U${step}` };
          lists.devices.replace(index, moved);
          coder.noteDevice(moved);
        } else if (roll < 0.95) {
          const zone = { id: `zn${step}`, name: pick(random, ['Sala', `Aula ${step}`]), code: `A${step}`, floor: 'Primo' };
          lists.zones.append(zone);
          coder.noteZone(zone);
        } else {
          const device = makeDeviceRecord({ id: `dn${step}`, typeId: 'box-1u', x: 0, y: 0, label: '', zone: 'Regia', zoneId: 'z2' });
          lists.devices.append(device);
          coder.noteDevice(device);
        }
      }
    }
  });
});
