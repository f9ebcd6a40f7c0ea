// The spreadsheet library is large: it is fetched only when a workbook is read or written, so the
// start screen does not pay for it.
import type ExcelJSModule from 'exceljs';

type ExcelJs = typeof ExcelJSModule;

let loading: Promise<ExcelJs> | null = null;

export function loadExcelJs(): Promise<ExcelJs> {
  if (!loading) {
    loading = import('exceljs').then((module) => ((module as unknown as { default?: ExcelJs }).default ?? (module as unknown as ExcelJs)));
    loading.catch(() => (loading = null));
  }
  return loading;
}

/** Opens a workbook from the bytes of an .xlsx file. */
export async function loadWorkbook(bytes: ArrayBuffer | Uint8Array): Promise<InstanceType<ExcelJs['Workbook']>> {
  const { Workbook } = await loadExcelJs();
  const workbook = new Workbook();
  await workbook.xlsx.load(bytes as ArrayBuffer);
  return workbook;
}
