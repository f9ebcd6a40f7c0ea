import { describe, expect, it } from 'vitest';
import { HostError } from '../hostError';
import { agentAccessLimits, withLimits } from '../limits';
import { lastRecordResult } from './dtos';
import { buildProjectSnapshot } from './snapshot';
import { idValue, integerValue, multilineText, textValue, timeValue, utf8Length } from './valueRules';

describe('value rules', () => {
  it.each<[string, unknown, unknown]>([
    ['id: letters, digits and _.:-', idValue('dev-1.a:b_c'), 'dev-1.a:b_c'],
    ['id: a space', idValue('dev 1'), null],
    ['id: 65 characters', idValue('a'.repeat(65)), null],
    ['id: a number', idValue(12), null],
    ['text: a line feed is removed', textValue('Rack\n1', 200), 'Rack1'],
    ['text: C1 controls and line separators go', textValue('a\u0085b\u2028c\u007f', 200), 'abc'],
    ['text: cut to its length', textValue('abcdef', 3), 'abc'],
    ['text: a lone high surrogate at the cut is dropped', textValue('ab\u{1F600}', 3), 'ab'],
    ['text: not a string', textValue(5, 200), null],
    ['multi-line text keeps tabs and line feeds', multilineText('a\tb\nc\rd', 1000), 'a\tb\ncd'],
    ['integer in range', integerValue(-1_000_000_000), -1_000_000_000],
    ['integer out of range', integerValue(1_000_000_001), null],
    ['integer with a fraction', integerValue(1.5), null],
    ['time from epoch ms', timeValue(0), '1970-01-01T00:00:00.000Z'],
    ['time from a date text', timeValue('2026-03-27T10:00:00Z'), '2026-03-27T10:00:00.000Z'],
    ['time from nonsense', timeValue('soon'), null],
  ])('%s', (_name, actual, expected) => expect(actual).toEqual(expected));

  it.each(['abc', 'é', '€', '\u{1F600}', '\ud800x'])('utf8Length(%j) matches the encoder', (text) => {
    expect(utf8Length(text)).toBe(new TextEncoder().encode(text).length);
  });
});

const library: Record<string, unknown> = {
  'cam-generic': {
    name: 'Telecamera generica',
    manufacturer: 'Synthetic Cams',
    model: 'SC-1',
    partNumber: 'SC-1-PN',
    description: 'Line one\nline two',
    ports: [{ id: 'lan', label: 'LAN', type: 'lan', side: 'left' }, { id: 'bad id', label: 'x' }],
  },
};

const bundle = {
  devices: [
    { id: 'd1', typeId: 'cam-generic', label: 'Cam\n1', customManufacturer: 'Other Maker', customPartNumber: null, rackPosition: 3, rackColumn: 'left' },
    { id: 'd2', typeId: 'missing-type', label: 'Ghost', onSchematic: 'yes', customManufacturer: 'Ignored' },
    { id: 'd3', typeId: 'fallback-type', customPorts: [{ id: 'p1', type: 'dante', side: 'up' }], onSchematic: false },
    { id: 'not valid!', typeId: 'cam-generic' },
    'not a record',
  ],
  connections: [
    {
      id: 'c1',
      code: 'AB-01',
      type: 'lan',
      fromDeviceId: 'd1',
      fromPortId: 'lan',
      toEndpoints: [{ deviceId: 'd3', portId: 'p1' }, { portId: 'x' }],
      notes: 'first\tline\nsecond',
      segments: [{}, {}],
      testRecords: [
        { testedAt: '2026-01-02', result: 'fail' },
        { testedAt: '2026-01-03', result: 'pass' },
        { testedAt: '2026-01-03', result: 'not_tested' },
      ],
    },
  ],
  captureWindows: [{ id: 'pa1', name: 'Foglio 1', orientation: 'landscape', deviceIds: ['d1', 'bad id'] }],
  deviceTypeFallbacks: [{ id: 'fallback-type', name: 'Remembered type', ports: [] }],
};

describe('a project snapshot', () => {
  const snapshot = buildProjectSnapshot(
    { bundle, source: 'local', cloudRevision: 7, asOf: 0 },
    { limits: agentAccessLimits, liveLookup: (id) => library[id] ?? null },
  );

  it('projects devices with their type, overrides and unresolved types', () => {
    const [d1, d2, d3] = snapshot.lists.devices.items as unknown as Array<Record<string, any>>;
    expect(d1).toMatchObject({
      label: 'Cam1',
      rack: { rackId: null, position: 3, column: 'left' },
      onSchematic: true,
      product: { name: 'Telecamera generica', manufacturer: 'Other Maker', model: 'SC-1', partNumber: 'SC-1-PN', description: 'Line one\nline two' },
      ports: { items: [{ id: 'lan', label: 'LAN', signalType: 'lan', side: 'left' }], truncated: false, omitted: 1 },
    });
    expect(d2).toMatchObject({ onSchematic: null, product: { name: null, manufacturer: null, model: null, partNumber: null, description: null }, ports: { items: [] } });
    expect(d3).toMatchObject({ onSchematic: false, product: { name: 'Remembered type' }, ports: { items: [{ id: 'p1', signalType: 'dante', side: null }] } });
    expect(snapshot.summary.counts.devices).toBe(3);
    expect(snapshot.summary.omitted.devices).toBe(2);
    expect(Object.keys(d1)).toEqual(['id', 'typeId', 'label', 'uniqueCode', 'zoneId', 'zone', 'rack', 'onSchematic', 'commissioningStatus', 'kit', 'product', 'ports']);
  });

  it('projects cables, print areas and the summary', () => {
    expect(snapshot.lists.cables.items[0]).toMatchObject({
      from: { deviceId: 'd1', portId: 'lan', zoneId: null },
      toEndpoints: { items: [{ deviceId: 'd3', portId: 'p1' }], omitted: 1 },
      notes: 'first\tline\nsecond',
      segmentCount: 2,
      testRecordCount: 3,
      lastRecordResult: 'not_tested',
    });
    expect(snapshot.lists.printAreas.items[0]).toMatchObject({ deviceIds: { items: ['d1'], omitted: 1 } });
    expect(snapshot.summary).toMatchObject({ cloudRevision: 7, asOf: '1970-01-01T00:00:00.000Z', state: null });
    expect(Object.isFrozen(snapshot.lists.devices.items[0])).toBe(true);
    for (const list of Object.values(snapshot.lists)) expect(list.texts).toEqual(list.items.map((item) => JSON.stringify(item)));
    const texts = Object.values(snapshot.lists).flatMap((l) => l.texts);
    expect(snapshot.bytes).toBe(texts.reduce((sum, t) => sum + new TextEncoder().encode(t).length, 0));
  });

  it('an accessor or inherited value counts as absent', () => {
    const tricky = Object.create({ label: 'inherited' });
    Object.defineProperty(tricky, 'id', { value: 'd9', enumerable: true });
    Object.defineProperty(tricky, 'uniqueCode', { get: () => 'from a getter', enumerable: true });
    const [record] = buildProjectSnapshot({ bundle: { devices: [tricky] }, source: 'local' }, { limits: agentAccessLimits }).lists.devices.items as unknown as Array<Record<string, unknown>>;
    expect(record).toMatchObject({ id: 'd9', label: null, uniqueCode: null });
  });

  it.each([
    ['25,000 valid devices', Array.from({ length: 25_000 }, (_, i) => ({ id: `d${i}` })), 10_000, true, 0],
    ['30,000 with the first 20,000 invalid', [...Array.from({ length: 20_000 }, () => ({ id: '' })), ...Array.from({ length: 10_000 }, (_, i) => ({ id: `d${i}` }))], 0, true, 20_000],
  ])('%s', (_name, devices, kept, truncated, omitted) => {
    const list = buildProjectSnapshot({ bundle: { devices }, source: 'local' }, { limits: agentAccessLimits }).lists.devices;
    expect({ kept: list.items.length, truncated: list.truncated, omitted: list.omitted }).toEqual({ kept, truncated, omitted });
  });

  it('stops at the snapshot byte cap and lets the byte meter refuse', () => {
    const devices = Array.from({ length: 100 }, (_, i) => ({ id: `d${i}`, label: 'x'.repeat(150) }));
    expect(() => buildProjectSnapshot({ bundle: { devices }, source: 'local' }, { limits: withLimits({ snapshotBytes: 10_000 }) })).toThrow(
      expect.objectContaining({ code: 'too_large' }),
    );
    const meter = (bytes: number) => {
      if (bytes > 0) throw new HostError('limit_exceeded');
    };
    expect(() => buildProjectSnapshot({ bundle: { devices }, source: 'local' }, { limits: agentAccessLimits, onBytes: meter })).toThrow(
      expect.objectContaining({ code: 'limit_exceeded' }),
    );
  });

  it('carries the open project state only for the open source', () => {
    const state = { unsavedChanges: true, cloudDirty: null, lastSyncError: 'no', baseCloudRevision: 4, observedCloudRevision: 5 };
    expect(buildProjectSnapshot({ bundle: {}, source: 'open', state }, { limits: agentAccessLimits }).summary.state).toEqual({
      unsavedChanges: true,
      cloudDirty: null,
      lastSyncError: null,
      baseCloudRevision: 4,
      observedCloudRevision: 5,
    });
    expect(buildProjectSnapshot({ bundle: {}, source: 'local', state }, { limits: agentAccessLimits }).summary.state).toBeNull();
  });
});

describe('lastRecordResult', () => {
  it.each<[string, unknown, unknown]>([
    ['not a list', undefined, null],
    ['empty', [], null],
    ['newest wins', [{ testedAt: '2026-02-01', result: 'pass' }, { testedAt: '2026-01-01', result: 'fail' }], 'pass'],
    ['records without time come first', [{ result: 'fail' }, { testedAt: '2026-01-01', result: 'pass' }], 'pass'],
    ['an unknown result', [{ testedAt: '2026-01-01', result: 'maybe' }], null],
    ['more than the cap', Array.from({ length: 10_001 }, () => ({ result: 'pass' })), null],
  ])('%s', (_name, records, expected) => expect(lastRecordResult(records, 10_000)).toBe(expected));
});
