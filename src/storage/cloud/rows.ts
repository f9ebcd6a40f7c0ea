// Reading and writing rows through the backend's query interface without losing any: lists are
// read page by page to their end, and a write that the row rules filter out is a failure.
import { translate } from '../../i18n';
import { CloudError, toCloudError } from './cloudError';

/** The row cap of the hosted query gateway; a page never asks for more. */
export const PAGE_SIZE = 1000;

/** A row as the untyped client hands it over. */
export type Row = Record<string, unknown>;

export interface PageAnswer {
  /** The page's rows; anything else counts as an empty page. */
  data: unknown;
  error: unknown;
  /** The total number of rows, when the query asked for an exact count. */
  count?: number | null;
}

export interface ReadAllOptions<T> {
  pageSize?: number;
  /**
   * Identifies a row. Procedures may answer the whole list whatever range was asked for; a page
   * that brings back a row already read shows that, and the read ends there.
   */
  keyOf?: (row: T) => string;
  /** Turns a failed page into the error thrown; the backend error mapping by default. */
  mapError?: (error: unknown) => CloudError;
}

/**
 * Reads `page(from, to)` until the list ends. With an exact count the read goes on until that many
 * rows arrived, so a gateway whose row cap is lower than the page size loses nothing; without one,
 * a short page is the last. The next page starts after the rows actually received.
 */
export async function readAllPages<T>(page: (from: number, to: number) => PromiseLike<PageAnswer>, options: ReadAllOptions<T> = {}): Promise<T[]> {
  const pageSize = options.pageSize ?? PAGE_SIZE;
  const rows: T[] = [];
  const seen = options.keyOf ? new Set<string>() : null;
  for (;;) {
    const { data, error, count } = await page(rows.length, rows.length + pageSize - 1);
    if (error) throw (options.mapError ?? toCloudError)(error);
    const batch: T[] = Array.isArray(data) ? data : [];
    if (seen && options.keyOf) {
      const fresh = batch.filter((row) => !seen.has(options.keyOf!(row)));
      for (const row of fresh) seen.add(options.keyOf(row));
      rows.push(...fresh);
      if (fresh.length < batch.length || batch.length > pageSize) return rows;
    } else {
      rows.push(...batch);
    }
    if (batch.length === 0) return rows;
    if (typeof count === 'number') {
      if (rows.length >= count) return rows;
    } else if (batch.length < pageSize) {
      return rows;
    }
  }
}

/**
 * The answer of a write that asked for its changed rows back. No row means the row rules hid or
 * refused the row, which must never pass for success.
 */
export function requireChangedRows<T>(answer: { data: T[] | null; error: unknown }): T[] {
  if (answer.error) throw toCloudError(answer.error);
  if (!Array.isArray(answer.data) || answer.data.length === 0) {
    throw new CloudError(translate('Non hai i permessi per questa operazione.'), 'rls');
  }
  return answer.data;
}

/** A procedure may answer one row or a list of rows; the first one counts. */
export function firstRow(data: unknown): Record<string, unknown> | null {
  const row = Array.isArray(data) ? data[0] : data;
  return typeof row === 'object' && row !== null ? (row as Record<string, unknown>) : null;
}
