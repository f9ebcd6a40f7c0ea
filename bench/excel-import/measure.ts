// Times an Excel import on a synthetic standard workbook of 20,000 rows in 1,000 zones with 2,000
// product codes: reading the workbook's bytes, reading the sheet, planning against the library and
// building the project's zones, floors and devices, beside exceljs loading the same bytes alone,
// the two timed back to back in every round. Node runs with --expose-gc: each side starts after a
// full collection, so that neither pays for collecting the other's workbook.
import ExcelJS from 'exceljs';
import { readStandardSheet, STANDARD_COLUMNS, STANDARD_SHEET_NAME } from '../../src/components/Dashboard/excelImport/standardExcelImport';
import { loadWorkbook } from '../../src/components/Dashboard/excelImport/excelJs';
import { planExcelImport } from '../../src/components/Dashboard/excelImport/importPlan';
import { buildImportedProject } from '../../src/components/Dashboard/excelImport/importedProject';
import { paired } from '../lib/paired';
import { seededRandom } from '../../src/utils/seededRandom';

const SIZES = { rows: 20_000, zones: 1_000, codes: 2_000, floors: 10 } as const;

async function syntheticWorkbook(): Promise<ArrayBuffer> {
  const random = seededRandom(20_104);
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet(STANDARD_SHEET_NAME);
  sheet.addRow([...STANDARD_COLUMNS]);
  for (let i = 0; i < SIZES.rows; i += 1) {
    const zone = Math.floor(random() * SIZES.zones);
    const code = Math.floor(random() * SIZES.codes);
    sheet.addRow([`QX-${code}`, `Zona ${zone}`, `Piano ${zone % SIZES.floors}`, `Z${zone}`, `DEV-${i}`, `Dispositivo ${code}`, `Marca ${code % 17}`]);
  }
  return (await workbook.xlsx.writeBuffer()) as ArrayBuffer;
}

const collect = (globalThis as { gc?: () => void }).gc ?? (() => undefined);

export async function main(): Promise<void> {
  const bytes = await syntheticWorkbook();
  let last: { zones: number; floors: number; devices: number; newTypes: number } | null = null;
  const importOnce = async () => {
    const workbook = await loadWorkbook(bytes);
    const plan = planExcelImport(readStandardSheet(workbook), null);
    const project = buildImportedProject(plan);
    last = { zones: project.zones.length, floors: project.floors.length, devices: project.devices.length, newTypes: plan.newDeviceTypes.length };
  };
  const loadOnly = async () => {
    const workbook = new ExcelJS.Workbook();
    await workbook.xlsx.load(bytes);
  };
  const run = await paired(7, importOnce, loadOnly, { settle: collect });
  const f = (n: number) => n.toFixed(1);
  const r = last!;
  console.log(`synthetic workbook: ${SIZES.rows} rows, ${(bytes.byteLength / 1024).toFixed(0)} KB; imported ${r.zones} zones on ${r.floors} floors, ${r.devices} devices, ${r.newTypes} new types`);
  console.log(`read, plan and build: ${f(run.subjectMs)} ms; exceljs loading the same bytes alone: ${f(run.referenceMs)} ms; ratio ${run.ratio.toFixed(3)} (goal at most 1.25), median of 7 paired rounds`);
  console.log(`excel-import: import_ms=${f(run.subjectMs)} exceljs_load_ms=${f(run.referenceMs)} ratio=${run.ratio.toFixed(3)}`);
}

await main();
