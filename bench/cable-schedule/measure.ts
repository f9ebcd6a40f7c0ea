// Times the Cable Schedule's data side on the seeded project: rows with their sort and grouping
// beside one structured clone of the cables, and the styled XLSX of every row beside exceljs
// writing the same cell texts without any style, each pair timed back to back in every round.
import ExcelJS from 'exceljs';
import { getPortTypes } from '../../src/library/portTypes';
import { buildCableRows } from '../../src/components/CableList/cableRows';
import { CABLE_COLUMNS, cableCellText } from '../../src/components/CableList/cableColumns';
import { cableScheduleXlsx } from '../../src/components/CableList/scheduleExports';
import { scheduleItems } from '../../src/components/CableList/scheduleOrder';
import { paired } from '../lib/paired';
import { scheduleProject } from './scheduleProject';

export async function main(): Promise<void> {
  const p = scheduleProject();
  const portTypes = getPortTypes();
  const rowsOf = (connections = p.connections) => buildCableRows(p.devices, connections, portTypes, p.racks, p.zones, p.floors, p.physicalCableTypes);
  const coldStart = performance.now();
  const rows = rowsOf();
  const coldMs = performance.now() - coldStart;
  // What the schedule does after each edit: one cable changed, every row built, sorted and grouped again.
  let edit = 0;
  const rowsSortedGrouped = () => {
    edit += 1;
    const connections = p.connections.map((c, i) => (i === edit % p.connections.length ? { ...c, notes: `edit ${edit}` } : c));
    return scheduleItems(rowsOf(connections), 'zone');
  };
  const clone = () => structuredClone(p.connections);

  const styled = () => cableScheduleXlsx(rows, CABLE_COLUMNS, { documentType: 'Cable Schedule', projectName: 'Bench', client: 'Synthetic' }, [], 'none');
  const plain = async () => {
    const book = new ExcelJS.Workbook();
    const sheet = book.addWorksheet('Cable Schedule');
    sheet.addRow(CABLE_COLUMNS.map((c) => c.label));
    for (const row of rows) sheet.addRow(CABLE_COLUMNS.map((c) => cableCellText(row, c)));
    return book.xlsx.writeBuffer();
  };

  for (let i = 0; i < 3; i += 1) {
    rowsSortedGrouped();
    clone();
  }
  await styled();
  await plain();

  const rowsRun = await paired(15, async () => rowsSortedGrouped(), async () => clone());
  const xlsxRun = await paired(3, styled, plain);
  const [rowsMs, cloneMs, rowsRatio] = [rowsRun.subjectMs, rowsRun.referenceMs, rowsRun.ratio];
  const [styledMs, plainMs, xlsxRatio] = [xlsxRun.subjectMs, xlsxRun.referenceMs, xlsxRun.ratio];
  const f = (n: number) => n.toFixed(1);
  console.log(`seeded project: ${p.devices.length} devices, ${p.connections.length} cables (${p.connections.filter((c) => c.toEndpoints).length} with two branch ends), ${rows.length} rows`);
  console.log(`first build of the rows (device facts read once, kept with the device records): ${f(coldMs)} ms`);
  console.log(`after a cable edit, rows, sort by number and grouping by zone: ${f(rowsMs)} ms; one structuredClone of the cables: ${f(cloneMs)} ms; ${f(rowsRatio)} clones (goal at most 3)`);
  console.log(`styled XLSX of every row and column: ${f(styledMs)} ms; exceljs with the same texts unstyled: ${f(plainMs)} ms; ratio ${xlsxRatio.toFixed(2)} (goal at most 2)`);
  console.log(`cable-schedule-data: first_rows_ms=${f(coldMs)} rows_ms=${f(rowsMs)} clone_ms=${f(cloneMs)} rows_clones=${rowsRatio.toFixed(2)} xlsx_ms=${f(styledMs)} plain_xlsx_ms=${f(plainMs)} xlsx_ratio=${xlsxRatio.toFixed(2)}`);
}

await main();
