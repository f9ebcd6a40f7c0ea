// A long list of the start screen, virtualised: only the rows near the visible part of the page
// are drawn, so hundreds or thousands of entries cost as little as a few. The list scrolls with
// the dashboard's content area.
//
// Nothing here reads a size or position while React draws the list: each such read forces the
// browser to lay out the whole page there and then. Rows are placed at their given heights, and
// ResizeObservers report the laid-out sizes after the browser's own layout. A row that turns out
// taller or shorter than drawn moves the rows below it before that frame is painted.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { useVirtualizer, type Virtualizer } from '@tanstack/react-virtual';

export interface RowPlacement {
  index: number;
  style: React.CSSProperties;
  /** The row's ref: sizes it by its laid-out height (rows of the estimated height may go without). */
  measure: (element: HTMLElement | null) => void | (() => void);
}

export interface VirtualListProps<T extends { id: string }> {
  items: readonly T[];
  renderRow: (item: T, placement: RowPlacement) => ReactNode;
  className: string;
  /** The height of a row, or of the row at an index; exact for rows that are not measured. */
  estimatedRowHeight?: number | ((index: number) => number);
}

type ListVirtualizer = Virtualizer<HTMLElement, HTMLElement>;
type Rect = { width: number; height: number };

/** The scroll area as laid out, and where the list starts in it. */
interface AreaLayout extends Rect {
  area: HTMLElement;
  offset: number;
}

const sameLayout = (a: AreaLayout | null, b: AreaLayout) => a !== null && a.area === b.area && a.width === b.width && a.height === b.height && a.offset === b.offset;

/**
 * Reads the scroll area's size and the list's place in it after the browser has laid them out:
 * from a ResizeObserver on the area (first after the freshly drawn list, then whenever the area
 * changes size) and from `refresh`, which the rows' observer calls. Null until the first report.
 * The virtualiser attaches to the area only then: attaching reads the area's scroll sizes and sets
 * its scroll position, which before that layout would force one.
 */
function useScrollAreaLayout(listRef: RefObject<HTMLElement | null>) {
  const [layout, setLayout] = useState<AreaLayout | null>(null);
  const [sizes] = useState(() => ({ latest: null as Rect | null, report: null as ((rect: Rect) => void) | null }));
  const refresh = useCallback(() => {
    const list = listRef.current;
    const area = list?.closest<HTMLElement>('.dashboard-content');
    if (!list || !area) return;
    const next: AreaLayout = { area, width: area.clientWidth, height: area.clientHeight, offset: list.offsetTop };
    sizes.latest = { width: next.width, height: next.height };
    sizes.report?.(sizes.latest);
    setLayout((last) => (sameLayout(last, next) ? last : next));
  }, [listRef, sizes]);
  useLayoutEffect(() => {
    const area = listRef.current?.closest<HTMLElement>('.dashboard-content');
    if (!area) return;
    const Observer = area.ownerDocument.defaultView?.ResizeObserver;
    // Nothing to wait for where nothing is laid out (tests).
    if (!Observer) return refresh();
    // Applied inside the report, so the frame about to be painted shows the result.
    const observer = new Observer(() => flushSync(refresh));
    observer.observe(area);
    return () => observer.disconnect();
  }, [listRef, refresh]);
  // The virtualiser's way to follow the area's size: from the reports above, never by reading it.
  const observeArea = useCallback(
    (_instance: ListVirtualizer, report: (rect: Rect) => void) => {
      sizes.report = report;
      if (sizes.latest) report(sizes.latest);
      return () => {
        if (sizes.report === report) sizes.report = null;
      };
    },
    [sizes],
  );
  return { layout, observeArea, refresh };
}

/** Before the first layout the area is taken as tall as the window, which it never exceeds. */
const windowRect = (): Rect => (typeof window === 'undefined' ? { width: 0, height: 0 } : { width: window.innerWidth, height: window.innerHeight });

/**
 * The ref a row measured by its laid-out height attaches. The rows' laid-out sizes are applied
 * inside the observer's report, with the list's place (which panels above it may have moved), so
 * the frame about to be painted shows them. Rows drawn by that report are observed from the next
 * frame on: observing them at once would ask the browser for a second report in the same frame.
 */
function useRowMeasurement(virtualizer: ListVirtualizer, refreshPlace: () => void): (row: HTMLElement | null) => void | (() => void) {
  const [rows] = useState(() => {
    if (typeof ResizeObserver === 'undefined') return null;
    const later = new Set<HTMLElement>();
    let reporting = false;
    const observer = new ResizeObserver((entries) => {
      reporting = true;
      try {
        flushSync(() => {
          refreshPlace();
          for (const entry of entries) {
            const row = entry.target as HTMLElement;
            const box = entry.borderBoxSize?.[0];
            if (row.isConnected && box) virtualizer.resizeItem(virtualizer.indexFromElement(row), Math.round(box.blockSize));
          }
        });
      } finally {
        reporting = false;
      }
      if (later.size > 0) {
        requestAnimationFrame(() => {
          for (const row of later) if (row.isConnected) observer.observe(row, { box: 'border-box' });
          later.clear();
        });
      }
    });
    const observe = (row: HTMLElement) => (reporting ? later.add(row) : observer.observe(row, { box: 'border-box' }));
    const unobserve = (row: HTMLElement) => {
      later.delete(row);
      observer.unobserve(row);
    };
    return { observe, unobserve, disconnect: () => observer.disconnect() };
  });
  useEffect(() => () => rows?.disconnect(), [rows]);
  return useCallback(
    (row: HTMLElement | null) => {
      if (!rows) return virtualizer.measureElement(row);
      if (!row) return;
      rows.observe(row);
      return () => rows.unobserve(row);
    },
    [rows, virtualizer],
  );
}

export function VirtualList<T extends { id: string }>({ items, renderRow, className, estimatedRowHeight = 64 }: VirtualListProps<T>) {
  const listRef = useRef<HTMLUListElement>(null);
  const { layout, observeArea, refresh } = useScrollAreaLayout(listRef);
  // Until the list is laid out it is taken to start at the top of the area: the rows drawn then
  // include every row that can be visible.
  const offset = layout?.offset ?? 0;
  const virtualizer = useVirtualizer<HTMLElement, HTMLElement>({
    count: items.length,
    getScrollElement: () => layout?.area ?? null,
    estimateSize: typeof estimatedRowHeight === 'function' ? estimatedRowHeight : () => estimatedRowHeight,
    getItemKey: (index) => items[index].id,
    overscan: 2,
    // The rows are placed below whatever the section shows above the list.
    scrollMargin: offset,
    initialRect: windowRect(),
    observeElementRect: observeArea,
  });
  const measure = useRowMeasurement(virtualizer, refresh);
  return (
    <ul ref={listRef} className={className} style={{ height: virtualizer.getTotalSize(), position: 'relative' }} data-count={items.length}>
      {virtualizer.getVirtualItems().map((item) =>
        renderRow(items[item.index], {
          index: item.index,
          measure,
          style: { position: 'absolute', top: 0, left: 0, right: 0, transform: `translateY(${item.start - offset}px)` },
        }),
      )}
    </ul>
  );
}
