// Times the network's data side on the seeded project: a full recompute of what the network page
// reads (model, validation, PoE analysis, schedule rows) beside one structured clone of the six
// lists, and the styled XLSX of every row beside exceljs writing the same texts unstyled.
import ExcelJS from 'exceljs';
import { computeNetworkView } from '../../src/components/Network/networkView';
import { networkScheduleXlsx } from '../../src/components/Network/scheduleExport';
import { groupNetworkScheduleRows, NETWORK_SCHEDULE_COLUMNS, scheduleCellText, sortNetworkScheduleRows } from '../../src/components/Network/scheduleRows';
import { analyzePoeGraph, effectivePowerType } from '../../src/project/power';
import { paired } from '../lib/paired';
import { networkProject } from './networkProject';

export async function main(): Promise<void> {
  const p = networkProject();
  const lists = () => ({ devices: p.devices, connections: p.connections, networkInterfaces: p.networkInterfaces, subnets: p.subnets, switchPorts: p.switchPorts, vlans: p.vlans });
  const recompute = () => computeNetworkView(lists(), p.zones, (s) => analyzePoeGraph(s.devices, s.connections, effectivePowerType));
  const clone = () => structuredClone(lists());
  const view = recompute();
  const groups = groupNetworkScheduleRows(sortNetworkScheduleRows(view.rows.filter((r) => r.iface)), 'subnet');

  const styled = () => networkScheduleXlsx(groups, 'Bench');
  const plain = async () => {
    const book = new ExcelJS.Workbook();
    const sheet = book.addWorksheet('Network Schedule');
    sheet.addRow(NETWORK_SCHEDULE_COLUMNS.map((c) => c.label));
    for (const group of groups) {
      if (group.label !== null) sheet.addRow([group.label]);
      for (const row of group.rows) sheet.addRow(NETWORK_SCHEDULE_COLUMNS.map((c) => scheduleCellText(row, c.key)));
    }
    return book.xlsx.writeBuffer();
  };

  const recomputeRun = await paired(15, async () => recompute(), async () => clone());
  const xlsxRun = await paired(3, styled, plain);
  const f = (n: number) => n.toFixed(1);
  const issues = view.health.errors.length + view.health.warnings.length + view.health.info.length;
  console.log(`seeded project: ${p.devices.length} devices, ${p.connections.length} cables, ${p.networkInterfaces.length} interfaces, ${p.subnets.length} subnets, ${p.vlans.length} VLANs, ${p.switchPorts.length} switch ports; ${view.rows.length} rows, ${issues} issues`);
  console.log(`full recompute (model, validation, PoE, rows): ${f(recomputeRun.subjectMs)} ms; one structuredClone of the six lists: ${f(recomputeRun.referenceMs)} ms; ${f(recomputeRun.ratio)} clones (goal at most 2)`);
  console.log(`styled XLSX of every row: ${f(xlsxRun.subjectMs)} ms; exceljs with the same texts unstyled: ${f(xlsxRun.referenceMs)} ms; ratio ${xlsxRun.ratio.toFixed(2)} (goal at most 1.5)`);
  console.log(`network-data: recompute_ms=${f(recomputeRun.subjectMs)} clone_ms=${f(recomputeRun.referenceMs)} recompute_clones=${recomputeRun.ratio.toFixed(2)} xlsx_ms=${f(xlsxRun.subjectMs)} plain_xlsx_ms=${f(xlsxRun.referenceMs)} xlsx_ratio=${xlsxRun.ratio.toFixed(2)}`);
}

await main();
