// Lists read from the backend page by page to their end: the backend caps every answer at a
// number of rows that the client does not know, so a short page alone proves nothing.
import { toCloudError } from './cloudError';

export const PAGE_SIZE = 1000;

type PageAnswer<T> = { data: T[] | null; error: unknown; count?: number | null };

/**
 * Asks for `[from, to]` pages (with an exact count) until the rows reach the count or a page
 * comes back empty; each page's count is the latest word on the total.
 */
export async function readAllRows<T>(page: (from: number, to: number) => PromiseLike<PageAnswer<T>>, size = PAGE_SIZE): Promise<T[]> {
  const rows: T[] = [];
  for (;;) {
    let answer: PageAnswer<T>;
    try {
      answer = await page(rows.length, rows.length + size - 1);
    } catch (error) {
      throw toCloudError(error);
    }
    if (answer.error) throw toCloudError(answer.error);
    const batch = answer.data ?? [];
    rows.push(...batch);
    if (batch.length === 0) return rows;
    if (typeof answer.count === 'number' && rows.length >= answer.count) return rows;
  }
}
