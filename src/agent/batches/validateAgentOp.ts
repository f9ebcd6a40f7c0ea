// Checks one operation of a batch and returns its normal form. The checks run in a fixed order and
// the first failure is the answer, so an agent always hears about the same fault first.

import { hasOwnValue, isRecordObject, own } from '../read/valueRules';
import { agentBatchLimits, isAgentId, isAgentRef } from './batchLimits';
import { batchError, type BatchError } from './batchError';
import {
  AGENT_OP_KINDS,
  CABLE_FIELD_NAMES,
  CREATION_OP_KINDS,
  OP_MEMBERS,
  RACK_COLUMNS,
  type AgentOp,
  type AgentOpKind,
  type CableFieldName,
  type CableFieldValues,
  type ObjectRef,
  type PlaceRef,
  type PortEnd,
  type RackColumn,
  type RefKind,
} from './agentOps';
import { Refusal, refuse } from './refusal';
import { checkedText, type TextRule } from './textRules';

const { labelMax, textMax, shortMax, coordMax, rackUMax } = agentBatchLimits;
const NAME: TextRule = { max: labelMax };
const NAME_OR_EMPTY: TextRule = { max: labelMax, allowEmpty: true };
const SHORT_OR_EMPTY: TextRule = { max: shortMax, allowEmpty: true };
const NOTES: TextRule = { max: textMax, allowEmpty: true, multiline: true };

/** The refs a batch has created so far, with what each names. */
export type RefMap = Map<string, RefKind>;

const hasMember = (record: object, key: string): boolean => Object.prototype.hasOwnProperty.call(record, key);

/** A rule gives the checked value, or undefined when the value breaks it. */
type Rule<T> = (value: unknown) => T | undefined;

const nullOr =
  <T>(rule: Rule<T>): Rule<T | null> =>
  (value) =>
    value === null ? null : rule(value);
const textRule =
  (rule: TextRule): Rule<string> =>
  (value) =>
    checkedText(value, rule) ?? undefined;
const rackUnit: Rule<number> = (value) => (typeof value === 'number' && Number.isInteger(value) && value >= 1 && value <= rackUMax ? value : undefined);
const meters: Rule<number> = (value) => (typeof value === 'number' && Number.isFinite(value) && value >= 0 && value <= coordMax ? value : undefined);
const id: Rule<string> = (value) => (isAgentId(value) ? value : undefined);
const isCoordinate = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && Math.abs(value) <= coordMax;

const CABLE_FIELD_RULES: Readonly<Record<CableFieldName, Rule<number | string | null>>> = {
  lengthMeters: nullOr(meters),
  slackMeters: nullOr(meters),
  route: nullOr(textRule(NAME_OR_EMPTY)),
  notes: nullOr(textRule(NOTES)),
  revision: nullOr(textRule(SHORT_OR_EMPTY)),
};
const isCableField = (name: string): name is CableFieldName => (CABLE_FIELD_NAMES as ReadonlyArray<string>).includes(name);

function checked<T>(value: unknown, rule: Rule<T>, path: string): T {
  const result = rule(value);
  return result === undefined ? refuse('bad_field', path) : result;
}

function objectRef(value: unknown, path: string, kind: RefKind, refs: RefMap): ObjectRef {
  if (!isRecordObject(value)) refuse('bad_ref', path);
  const keys = Object.keys(value);
  if (keys.length !== 1) refuse('bad_ref', path);
  const text = own(value, keys[0]);
  if (keys[0] === 'id') return isAgentId(text) ? { id: text } : refuse('bad_ref', path);
  if (keys[0] !== 'ref' || !isAgentRef(text)) refuse('bad_ref', path);
  const registered = refs.get(text);
  if (registered === undefined) refuse('unknown_ref', path, text);
  if (registered !== kind) refuse('wrong_ref_kind', path, text);
  return { ref: text };
}

/** A zone or rack: null, an id text, or an object reference (one by id is reduced to the id). */
function placeRef(value: unknown, path: string, kind: 'zone' | 'rack', refs: RefMap): PlaceRef {
  if (value === null) return null;
  if (typeof value === 'string') return checked(value, id, path);
  if (!isRecordObject(value)) refuse('bad_field', path);
  const target = objectRef(value, path, kind, refs);
  return 'id' in target ? target.id : target;
}

function registerRef(op: object, kind: RefKind, refs: RefMap): string {
  const ref = own(op, 'ref');
  if (!isAgentRef(ref)) refuse('bad_ref', 'ref');
  if (refs.has(ref)) refuse('duplicate_ref', 'ref', ref);
  refs.set(ref, kind);
  return ref;
}

/** An existing target needs exactly the expected members; a target made by the batch takes none. */
function readExpect(op: object, target: ObjectRef, rules: ReadonlyArray<readonly [string, Rule<unknown>]>): Record<string, unknown> | undefined {
  if ('ref' in target) {
    if (hasMember(op, 'expect')) refuse('expect_not_allowed', 'expect');
    return undefined;
  }
  const expect = own(op, 'expect');
  if (!isRecordObject(expect)) refuse('expect_required', 'expect');
  if (Object.keys(expect).length !== rules.length || !rules.every(([name]) => hasOwnValue(expect, name))) refuse('expect_required', 'expect');
  const values: Record<string, unknown> = {};
  for (const [name, rule] of rules) {
    const value = rule(own(expect, name));
    if (value === undefined) refuse('expect_required', `expect.${name}`);
    values[name] = value;
  }
  return values;
}

const withExpect = <T extends object>(op: T, expect: Record<string, unknown> | undefined): T => (expect === undefined ? op : { ...op, expect });

function portEnd(value: unknown, path: string, refs: RefMap): PortEnd {
  if (!isRecordObject(value) || Object.keys(value).length !== 2 || !hasMember(value, 'device') || !hasMember(value, 'port')) refuse('bad_field', path);
  const device = objectRef(own(value, 'device'), `${path}.device`, 'device', refs);
  const port = checked(own(value, 'port'), id, `${path}.port`);
  return { device, port };
}

type Reader = (op: object, refs: RefMap) => AgentOp;

const READERS: Readonly<Record<AgentOpKind, Reader>> = {
  addDevice(op, refs) {
    const typeId = checked(own(op, 'typeId'), id, 'typeId');
    const label = hasMember(op, 'label') ? checked(own(op, 'label'), textRule(NAME), 'label') : undefined;
    const x = own(op, 'x');
    const y = own(op, 'y');
    if (!isCoordinate(x) || !isCoordinate(y)) refuse('bad_field', 'x,y');
    const zoneId = hasMember(op, 'zoneId') ? placeRef(own(op, 'zoneId'), 'zoneId', 'zone', refs) : null;
    const ref = registerRef(op, 'device', refs);
    return label === undefined ? { op: 'addDevice', ref, typeId, x, y, zoneId } : { op: 'addDevice', ref, typeId, label, x, y, zoneId };
  },
  renameDevice(op, refs) {
    const device = objectRef(own(op, 'device'), 'device', 'device', refs);
    const label = checked(own(op, 'label'), textRule(NAME), 'label');
    const expect = readExpect(op, device, [['label', textRule(NAME_OR_EMPTY)]]);
    return withExpect({ op: 'renameDevice', device, label }, expect) as AgentOp;
  },
  setDeviceZone(op, refs) {
    const device = objectRef(own(op, 'device'), 'device', 'device', refs);
    const zoneId = placeRef(own(op, 'zoneId'), 'zoneId', 'zone', refs);
    const expect = readExpect(op, device, [['zoneId', nullOr(id)]]);
    return withExpect({ op: 'setDeviceZone', device, zoneId }, expect) as AgentOp;
  },
  setRackSlot(op, refs) {
    const device = objectRef(own(op, 'device'), 'device', 'device', refs);
    const rackId = placeRef(own(op, 'rackId'), 'rackId', 'rack', refs);
    const position = own(op, 'rackPosition');
    let rackPosition: number | null = null;
    if (rackId !== null) rackPosition = checked(position, rackUnit, 'rackPosition');
    else if (position !== undefined && position !== null) refuse('bad_field', 'rackPosition');
    const column = hasMember(op, 'rackColumn') ? own(op, 'rackColumn') : 'full';
    if (!(RACK_COLUMNS as ReadonlyArray<unknown>).includes(column)) refuse('bad_field', 'rackColumn');
    const expect = readExpect(op, device, [
      ['rackId', nullOr(id)],
      ['rackPosition', nullOr(rackUnit)],
    ]);
    const rackColumn: RackColumn = rackId === null ? 'full' : (column as RackColumn);
    return withExpect({ op: 'setRackSlot', device, rackId, rackPosition, rackColumn }, expect) as AgentOp;
  },
  addConnection(op, refs) {
    const from = portEnd(own(op, 'from'), 'from', refs);
    const to = portEnd(own(op, 'to'), 'to', refs);
    const ref = registerRef(op, 'connection', refs);
    return { op: 'addConnection', ref, from, to };
  },
  setConnectionFields(op, refs) {
    const connection = objectRef(own(op, 'connection'), 'connection', 'connection', refs);
    const given = own(op, 'fields');
    if (!isRecordObject(given)) refuse('bad_field', 'fields');
    const names = Object.keys(given);
    if (names.length === 0 || !names.every(isCableField)) refuse('bad_field', 'fields');
    const fields: Record<string, unknown> = {};
    for (const name of names as CableFieldName[]) fields[name] = checked(own(given, name), CABLE_FIELD_RULES[name], `fields.${name}`);
    const expect = readExpect(
      op,
      connection,
      (names as CableFieldName[]).map((name) => [name, CABLE_FIELD_RULES[name]] as const),
    );
    return withExpect({ op: 'setConnectionFields', connection, fields: fields as CableFieldValues }, expect) as AgentOp;
  },
  createFloor(op, refs) {
    const name = checked(own(op, 'name'), textRule(NAME), 'name');
    const code = hasMember(op, 'code') ? checked(own(op, 'code'), textRule(SHORT_OR_EMPTY), 'code') : '';
    const ref = registerRef(op, 'floor', refs);
    return { op: 'createFloor', ref, name, code };
  },
  createZone(op, refs) {
    const name = checked(own(op, 'name'), textRule(NAME), 'name');
    const floorName = hasMember(op, 'floorName') ? checked(own(op, 'floorName'), textRule(NAME_OR_EMPTY), 'floorName') : '';
    const code = hasMember(op, 'code') ? checked(own(op, 'code'), textRule(SHORT_OR_EMPTY), 'code') : '';
    const ref = registerRef(op, 'zone', refs);
    return { op: 'createZone', ref, name, floorName, code };
  },
  createRack(op, refs) {
    const name = checked(own(op, 'name'), textRule(NAME), 'name');
    const totalU = hasMember(op, 'totalU') ? checked(own(op, 'totalU'), rackUnit, 'totalU') : 42;
    const zoneName = hasMember(op, 'zoneName') ? checked(own(op, 'zoneName'), textRule(NAME_OR_EMPTY), 'zoneName') : '';
    const ref = registerRef(op, 'rack', refs);
    return { op: 'createRack', ref, name, totalU, zoneName };
  },
};

const isOpKind = (value: string): value is AgentOpKind => (AGENT_OP_KINDS as ReadonlyArray<string>).includes(value);

function readOp(input: unknown, refs: RefMap, allowCreation: boolean): AgentOp {
  const kind = own(input, 'op');
  if (!isRecordObject(input) || typeof kind !== 'string') refuse('bad_op', '');
  if (!isOpKind(kind)) refuse('unknown_op', 'op');
  if (CREATION_OP_KINDS.has(kind) && !allowCreation) refuse('op_not_allowed', 'op');
  const members = OP_MEMBERS[kind];
  if (Object.keys(input).some((key) => !members.includes(key))) refuse('unknown_key', '');
  return READERS[kind](input, refs);
}

/** The normal form of one operation, its ref registered in `refs`; or the first fault found. */
export function validateAgentOp(input: unknown, opIndex: number, refs: RefMap, allowCreation: boolean): AgentOp | BatchError {
  try {
    return readOp(input, refs, allowCreation);
  } catch (caught) {
    if (caught instanceof Refusal) return batchError(caught.code, opIndex, caught.path, caught.detail);
    throw caught;
  }
}
