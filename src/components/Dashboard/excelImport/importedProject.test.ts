import { describe, expect, it } from 'vitest';
import { buildImportedProject, importGridPosition, nextImportId } from './importedProject';
import { planExcelImport } from './importPlan';
import { readBrelvonOffer } from './partnerOffer';
import { readStandardSheet } from './standardExcelImport';
import { savedWorkbook, standardRows } from './testing/workbooks';

describe('imported devices', () => {
  it.each([
    [0, 60, 60],
    [7, 1180, 60],
    [8, 60, 160],
    [16, 60, 260],
  ])('device %i sits at (%i, %i)', (index, x, y) => {
    expect(importGridPosition(index)).toEqual({ x, y });
  });

  it('ids carry their prefix, a page-wide counter and five random characters', () => {
    const [a, b] = [nextImportId('zone'), nextImportId('dev')];
    expect(a).toMatch(/^zone-xls-\d+-[0-9a-z]{5}$/);
    expect(Number(b.split('-')[2])).toBe(Number(a.split('-')[2]) + 1);
  });

  it('two zones of one name on two floors, and zones whose texts only join alike, keep their devices apart', async () => {
    const workbook = await savedWorkbook({
      Dispositivi: standardRows(
        ['SPK-1', 'Sala', 'P1', 'S1', 'SPK-P1', '', ''],
        ['SPK-1', 'Sala', 'P2', 'S2', '', '', ''],
        ['TV-1', 'A', 'B C', 'x', '', '', ''],
        ['TV-1', 'A B', 'C', 'y', '', '', ''],
        ['CAM-1', '', '', '', '', '', ''],
      ),
    });
    const { zones, floors, devices } = buildImportedProject(planExcelImport(readStandardSheet(workbook), null));
    const zoneOf = (deviceIndex: number) => zones.find((z) => z.id === devices[deviceIndex].zoneId);
    expect(zones.map((z) => [z.name, z.floor, z.code])).toEqual([['Sala', 'P1', 'S1'], ['Sala', 'P2', 'S2'], ['A', 'B C', 'x'], ['A B', 'C', 'y']]);
    expect([0, 1, 2, 3].map((i) => [devices[i].zone, zoneOf(i)?.floor])).toEqual([['Sala', 'P1'], ['Sala', 'P2'], ['A', 'B C'], ['A B', 'C']]);
    expect(devices[4]).toMatchObject({ zone: '', zoneId: null });
    expect(floors.map((f) => [f.name, f.code])).toEqual([['P1', ''], ['P2', ''], ['B C', ''], ['C', '']]);
    expect(devices[0]).toMatchObject({
      typeId: 'imp-xls-spk-1', label: 'SPK-1', uniqueCode: 'SPK-P1', x: 60, y: 60, onSchematic: false,
      rackId: null, rackColumn: 'full', containerId: null, layoutDrawingId: null, commissioningStatus: '', extraZones: [],
    });
    expect(devices[1].uniqueCode).toBe('');
  });

  it('two areas of an offer with one name on one deck stay two zones, each with its room code and its devices', async () => {
    const area = (room: string) => ['', 'Deck 4', room, '', '', '', '', 'Salone', ''];
    const item = (code: string) => [code, '', '', '', '', '', '', '', ''];
    const workbook = await savedWorkbook({ 'Dettaglio aree': [['CODE'], [''], area('R401'), item('TV-55'), area('R402'), item('TV-43'), item('TV-43')] });
    const { zones, floors, devices } = buildImportedProject(planExcelImport(readBrelvonOffer(workbook), null));
    expect(zones.map((z) => [z.name, z.floor, z.code])).toEqual([['Salone', 'Deck 4', 'R401'], ['Salone', 'Deck 4', 'R402']]);
    expect(floors.map((f) => f.name)).toEqual(['Deck 4']);
    expect(devices.map((d) => [d.label, zones.find((z) => z.id === d.zoneId)?.code])).toEqual([['TV-55', 'R401'], ['TV-43', 'R402'], ['TV-43', 'R402']]);
  });
});
