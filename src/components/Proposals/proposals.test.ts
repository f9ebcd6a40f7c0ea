import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { installStatusProposal, repatchProposal } from './cableProposals';
import { describeRepatch, installStatusSummary } from './proposalSummaries';
import { repatchDeviceChoices, repatchPortChoices } from './repatchChoices';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('proposal summaries', () => {
  it.each([
    ['PA-01', 'da_posare', 'posato', 'Cavo PA-01: stato posa "Da posare" → "Posato"'],
    ['PA-01', '', 'da_posare', 'Cavo PA-01: stato posa "Non specificato" → "Da posare"'],
    ['', 'posato', '', 'Cavo (senza codice): stato posa "Posato" → "Non specificato"'],
    ['X', 'chissà', 'posato', 'Cavo X: stato posa "Non specificato" → "Posato"'],
  ])('installation status of %j from %j to %j', (code, from, to, expected) => {
    expect(installStatusSummary(code, from, to)).toBe(expected);
  });

  const sw = device('sw', 'test-box-1u', { label: 'Switch core' });
  const cam = device('cam', 'test-box-1u', { label: 'Camera palco' });
  it.each([
    ['a port of each type', { code: 'PA-01', to: { device: sw, deviceLabel: 'Switch core' } }, 'p1', cam, 'cam', 'p3', 'Cavo PA-01: destinazione "Switch core / P1" → "Camera palco / P3"'],
    ['a port the type does not know', { code: 'PA-01', to: { device: sw, deviceLabel: 'Switch core' } }, 'old-9', cam, 'cam', 'p2', 'Cavo PA-01: destinazione "Switch core / old-9" → "Camera palco / P2"'],
    ['a device that is gone', { code: '', to: { device: sw, deviceLabel: 'Switch core' } }, 'p1', undefined, 'dev-x', 'p2', 'Cavo (senza codice): destinazione "Switch core / P1" → "dev-x / p2"'],
  ] as const)('a new destination with %s', (_what, row, currentPortId, newDevice, newDeviceId, newPortId, expected) => {
    expect(describeRepatch(row, { currentPortId, newDevice, newDeviceId, newPortId })).toBe(expected);
  });
});

describe('new destination choices', () => {
  // a → b on p1; c is free but for p2, which another cable holds; d is a video box.
  const a = device('a');
  const b = device('b');
  const c = device('c');
  const d = device('d', 'test-box-0u');
  const moved = cable('k1', ['a', 'p1'], ['b', 'p1']);
  const other = cable('k2', ['a', 'p2'], ['c', 'p2'], { toEndpoints: [{ deviceId: 'b', portId: 'p3' }] });
  const connections = [moved, other];

  it('offers every device but the origin', () => {
    expect(repatchDeviceChoices([a, b, c, d], moved).map((x) => x.id)).toEqual(['b', 'c', 'd']);
  });

  it.each([
    ['the current destination keeps its own port, without the one a branch holds', b, ['p1', 'p2', 'p4']],
    ['another device offers its free ports only', c, ['p1', 'p3', 'p4']],
    ['a device without a port for the signal offers none', d, []],
  ] as const)('%s', (_what, target, ports) => {
    expect(repatchPortChoices(target, moved, connections).map((p) => p.portId)).toEqual(ports);
  });

  it('names ports as the type does and counts the power port out for a LAN cable', () => {
    expect(repatchPortChoices(c, moved, []).map((p) => p.label)).toEqual(['P1', 'P2', 'P3', 'P4']);
  });
});

describe('proposals of a schedule row', () => {
  it('carry the cable as target, the old and new values, and the cable’s signal for a new destination', () => {
    const b = device('b', 'test-box-1u', { label: 'Switch' });
    const c = device('c', 'test-box-1u', { label: 'Camera' });
    const raw = cable('k1', ['a', 'p1'], ['b', 'p2'], { code: 'PA-01', installStatus: 'da_posare', type: 'dante' });
    const row = { connectionId: 'k1', code: 'PA-01', raw, to: { device: b, deviceLabel: 'Switch' } };
    expect(installStatusProposal('proj', row, 'posato')).toEqual({
      projectId: 'proj',
      category: 'commissioning',
      targetId: 'k1',
      summary: 'Cavo PA-01: stato posa "Da posare" → "Posato"',
      changes: { installStatus: { from: 'da_posare', to: 'posato' } },
    });
    expect(repatchProposal('proj', row, c, 'p4')).toEqual({
      projectId: 'proj',
      category: 'connections',
      targetId: 'k1',
      summary: 'Cavo PA-01: destinazione "Switch / P2" → "Camera / P4"',
      changes: { end: 'to', deviceId: { from: 'b', to: 'c' }, portId: { from: 'p2', to: 'p4' }, signalType: 'dante' },
    });
  });
});
