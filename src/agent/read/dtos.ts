// The agent records, one projector per kind. Member order is the JSON order agents see; a record
// whose id fails the id rule is dropped (and counted by the caller).
import { EMPTY_LIST, projectList, type AgentList } from './agentList';
import type { TypeResolver, TypeView } from './typeResolver';
import {
  booleanValue,
  enumValue,
  hasOwnValue,
  idValue,
  integerValue,
  isRecordObject,
  multilineText,
  numberValue,
  own,
  ownList,
  textValue,
} from './valueRules';

export const PORT_SIDES = ['top', 'right', 'bottom', 'left'] as const;
const COLUMNS = ['full', 'left', 'right'] as const;
const COMMISSIONING = ['planned', 'installed', 'connected', 'configured', 'tested', 'passed', 'issue'] as const;
const NESTED_CAP = 64;
const PORTS_CAP = 512;
const PRINT_AREA_DEVICES_CAP = 5_000;

export interface PortDto {
  id: string;
  label: string | null;
  signalType: string | null;
  side: (typeof PORT_SIDES)[number] | null;
}

export function projectPort(port: unknown): PortDto | null {
  const id = idValue(own(port, 'id'));
  if (id === null) return null;
  return Object.freeze({
    id,
    label: textValue(own(port, 'label'), 200),
    signalType: textValue(own(port, 'type'), 64),
    side: enumValue(own(port, 'side'), PORT_SIDES),
  });
}

export const projectPorts = (ports: unknown): AgentList<PortDto> => projectList(ports, PORTS_CAP, projectPort);

function overridden(device: unknown, key: string, fromType: string | null, rule: (v: unknown) => string | null): string | null {
  const value = own(device, key);
  return value === null || value === undefined ? fromType : rule(value);
}

function product(device: unknown, type: TypeView | null) {
  if (type === null) return Object.freeze({ name: null, manufacturer: null, model: null, partNumber: null, description: null });
  return Object.freeze({
    name: type.name,
    manufacturer: overridden(device, 'customManufacturer', type.manufacturer, (v) => textValue(v, 200)),
    model: overridden(device, 'customModel', type.model, (v) => textValue(v, 200)),
    partNumber: overridden(device, 'customPartNumber', type.partNumber, (v) => textValue(v, 64)),
    description: overridden(device, 'customDescription', type.description, (v) => multilineText(v, 1000)),
  });
}

export function projectDevice(device: unknown, types: TypeResolver) {
  const id = idValue(own(device, 'id'));
  if (id === null) return null;
  const typeId = idValue(own(device, 'typeId'));
  const type = typeId === null ? null : types.resolve(typeId);
  const customPorts = own(device, 'customPorts');
  return Object.freeze({
    id,
    typeId,
    label: textValue(own(device, 'label'), 200),
    uniqueCode: textValue(own(device, 'uniqueCode'), 64),
    zoneId: idValue(own(device, 'zoneId')),
    zone: textValue(own(device, 'zone'), 200),
    rack: Object.freeze({
      rackId: idValue(own(device, 'rackId')),
      position: integerValue(own(device, 'rackPosition')),
      column: enumValue(own(device, 'rackColumn'), COLUMNS),
    }),
    onSchematic: hasOwnValue(device, 'onSchematic') ? booleanValue(own(device, 'onSchematic')) : true,
    commissioningStatus: enumValue(own(device, 'commissioningStatus'), COMMISSIONING),
    kit: Object.freeze({ kitInstanceId: idValue(own(device, 'kitInstanceId')), role: textValue(own(device, 'kitRole'), 64) }),
    product: product(device, type),
    ports: type === null ? EMPTY_LIST : Array.isArray(customPorts) ? projectPorts(customPorts) : type.ports,
  });
}

const endpoint = (cable: unknown, side: 'from' | 'to') =>
  Object.freeze({
    deviceId: idValue(own(cable, `${side}DeviceId`)),
    portId: idValue(own(cable, `${side}PortId`)),
    zoneId: idValue(own(cable, `${side}ZoneId`)),
  });

function branchEnd(element: unknown) {
  const deviceId = idValue(own(element, 'deviceId'));
  return deviceId === null ? null : Object.freeze({ deviceId, portId: idValue(own(element, 'portId')) });
}

function cappedCount(list: unknown[] | null, cap: number): number | null {
  return list === null ? null : Math.min(list.length, cap);
}

const RECORD_RESULTS = ['pass', 'fail', 'not_tested'] as const;

/** The result of the most recent test record (by its time text; the last of equal times wins). */
export function lastRecordResult(records: unknown, cap: number): (typeof RECORD_RESULTS)[number] | null {
  if (!Array.isArray(records) || records.length === 0 || records.length > cap) return null;
  let kept: unknown = null;
  let keptTime = '';
  for (const record of records) {
    if (!isRecordObject(record)) continue;
    const testedAt = own(record, 'testedAt');
    const time = typeof testedAt === 'string' ? testedAt : '';
    if (kept === null || time.localeCompare(keptTime) >= 0) {
      kept = record;
      keptTime = time;
    }
  }
  return kept === null ? null : enumValue(own(kept, 'result'), RECORD_RESULTS);
}

export function projectCable(cable: unknown, countCap: number) {
  const id = idValue(own(cable, 'id'));
  if (id === null) return null;
  const testRecords = ownList(cable, 'testRecords');
  return Object.freeze({
    id,
    code: textValue(own(cable, 'code'), 64),
    signalType: textValue(own(cable, 'type'), 64),
    from: endpoint(cable, 'from'),
    to: endpoint(cable, 'to'),
    toEndpoints: projectList(own(cable, 'toEndpoints'), NESTED_CAP, branchEnd),
    spare: booleanValue(own(cable, 'spare')),
    locked: booleanValue(own(cable, 'locked')),
    lengthMeters: numberValue(own(cable, 'lengthMeters')),
    slackMeters: numberValue(own(cable, 'slackMeters')),
    physicalCableTypeId: idValue(own(cable, 'physicalCableTypeId')),
    route: textValue(own(cable, 'route'), 200),
    notes: multilineText(own(cable, 'notes'), 1000),
    revision: textValue(own(cable, 'revision'), 64),
    installStatus: enumValue(own(cable, 'installStatus'), ['da_posare', 'posato']),
    terminationStatus: enumValue(own(cable, 'terminationStatus'), ['da_terminare', 'terminato']),
    labelStatus: enumValue(own(cable, 'labelStatus'), ['da_etichettare', 'etichettato']),
    testStatus: enumValue(own(cable, 'testStatus'), ['da_testare', 'pass', 'fail']),
    verifyStatus: enumValue(own(cable, 'verifyStatus'), ['verificato']),
    segmentCount: cappedCount(ownList(cable, 'segments'), countCap),
    testRecordCount: cappedCount(testRecords, countCap),
    lastRecordResult: lastRecordResult(testRecords, countCap),
  });
}

export function projectRack(rack: unknown) {
  const id = idValue(own(rack, 'id'));
  if (id === null) return null;
  return Object.freeze({
    id,
    name: textValue(own(rack, 'name'), 200),
    zone: textValue(own(rack, 'zone'), 200),
    totalU: integerValue(own(rack, 'totalU')),
    outletsPerStrip: integerValue(own(rack, 'outletsPerStrip')),
  });
}

export function projectZone(zone: unknown) {
  const id = idValue(own(zone, 'id'));
  if (id === null) return null;
  return Object.freeze({
    id,
    name: textValue(own(zone, 'name'), 200),
    floor: textValue(own(zone, 'floor'), 200),
    code: textValue(own(zone, 'code'), 64),
    cablePrefix: textValue(own(zone, 'cablePrefix'), 64),
    cableStartNumber: integerValue(own(zone, 'cableStartNumber')),
  });
}

export function projectFloor(floor: unknown) {
  const id = idValue(own(floor, 'id'));
  if (id === null) return null;
  return Object.freeze({ id, name: textValue(own(floor, 'name'), 200), code: textValue(own(floor, 'code'), 64) });
}

export function projectRackAccessory(accessory: unknown) {
  const id = idValue(own(accessory, 'id'));
  if (id === null) return null;
  return Object.freeze({
    id,
    typeId: idValue(own(accessory, 'typeId')),
    rackId: idValue(own(accessory, 'rackId')),
    position: integerValue(own(accessory, 'rackPosition')),
    column: enumValue(own(accessory, 'rackColumn'), COLUMNS),
    ru: integerValue(own(accessory, 'ru')),
    label: textValue(own(accessory, 'label'), 200),
    outletCount: integerValue(own(accessory, 'outletCount')),
  });
}

const kitComponent = (element: unknown) =>
  isRecordObject(element) ? Object.freeze({ role: textValue(own(element, 'role'), 64), deviceId: idValue(own(element, 'deviceId')) }) : null;

export function projectKitInstance(kit: unknown) {
  const id = idValue(own(kit, 'id'));
  if (id === null) return null;
  return Object.freeze({
    id,
    productTypeId: idValue(own(kit, 'productTypeId')),
    components: projectList(own(kit, 'components'), NESTED_CAP, kitComponent),
  });
}

export function projectPrintArea(area: unknown) {
  const id = idValue(own(area, 'id'));
  if (id === null) return null;
  return Object.freeze({
    id,
    name: textValue(own(area, 'name'), 200),
    paper: textValue(own(area, 'paper'), 32),
    orientation: enumValue(own(area, 'orientation'), ['portrait', 'landscape']),
    deviceIds: projectList(own(area, 'deviceIds'), PRINT_AREA_DEVICES_CAP, idValue),
  });
}
