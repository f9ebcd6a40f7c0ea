// The CSV files the program writes (schedules, bills of materials): UTF-8 with a byte-order mark,
// ";" between fields, CR LF after every line including the last. A field holding a double quote,
// ";", LF or CR is quoted with its quotes doubled. Text that a spreadsheet would run as a formula
// (it starts with "=", "+", "-" or "@") gets a leading apostrophe first; numbers and the lines the
// program writes itself (group headers) are written as they are.

export const CSV_MEDIA_TYPE = 'text/csv;charset=utf-8';

/** A field written as it is, never neutralised: a number, or a line the program wrote itself. */
export interface VerbatimField {
  verbatim: string;
}

export type CsvField = string | VerbatimField;

export const verbatim = (text: string): VerbatimField => ({ verbatim: text });

const FORMULA_START = /^[=+\-@]/;
const NEEDS_QUOTES = /[";\n\r]/;

export function csvField(field: CsvField): string {
  const text = typeof field === 'string' ? (FORMULA_START.test(field) ? `'${field}` : field) : field.verbatim;
  return NEEDS_QUOTES.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

export function csvText(lines: ReadonlyArray<ReadonlyArray<CsvField>>): string {
  let out = '\uFEFF';
  for (const line of lines) out += `${line.map(csvField).join(';')}\r\n`;
  return out;
}

export const csvBlob = (text: string): Blob => new Blob([text], { type: CSV_MEDIA_TYPE });
