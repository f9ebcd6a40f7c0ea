// A long list of the start screen, virtualised: only the rows near the visible part of the page
// are drawn, so hundreds or thousands of entries cost as little as a few. The list scrolls with
// the dashboard's content area.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { useVirtualizer } from '@tanstack/react-virtual';

export interface RowPlacement {
  index: number;
  style: React.CSSProperties;
  measure: (element: HTMLElement | null) => void;
}

export interface VirtualListProps<T extends { id: string }> {
  items: readonly T[];
  renderRow: (item: T, placement: RowPlacement) => ReactNode;
  className: string;
  /** The height of a row, or of the row at an index; exact for rows that are not measured. */
  estimatedRowHeight?: number | ((index: number) => number);
}

export function VirtualList<T extends { id: string }>({ items, renderRow, className, estimatedRowHeight = 64 }: VirtualListProps<T>) {
  const listRef = useRef<HTMLUListElement>(null);
  const [offset, setOffset] = useState(0);
  // The rows are placed below whatever the section shows above the list.
  useLayoutEffect(() => setOffset(listRef.current?.offsetTop ?? 0), []);
  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => listRef.current?.closest('.dashboard-content') ?? null,
    estimateSize: typeof estimatedRowHeight === 'function' ? estimatedRowHeight : () => estimatedRowHeight,
    getItemKey: (index) => items[index].id,
    overscan: 2,
    scrollMargin: offset,
  });
  return (
    <ul ref={listRef} className={className} style={{ height: virtualizer.getTotalSize(), position: 'relative' }} data-count={items.length}>
      {virtualizer.getVirtualItems().map((item) =>
        renderRow(items[item.index], {
          index: item.index,
          measure: virtualizer.measureElement,
          style: { position: 'absolute', top: 0, left: 0, right: 0, transform: `translateY(${item.start - offset}px)` },
        }),
      )}
    </ul>
  );
}
