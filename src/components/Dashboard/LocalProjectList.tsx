// The "Locali" list, virtualised: only the rows near the visible part of the page are drawn, so a
// device with hundreds of projects opens the start screen as quickly as one with a few.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { useVirtualizer } from '@tanstack/react-virtual';

export interface RowPlacement {
  index: number;
  style: React.CSSProperties;
  measure: (element: HTMLElement | null) => void;
}

const ESTIMATED_ROW_HEIGHT = 64;

export function LocalProjectList<T extends { id: string }>({ projects, renderRow }: { projects: readonly T[]; renderRow: (project: T, placement: RowPlacement) => ReactNode }) {
  const listRef = useRef<HTMLUListElement>(null);
  const [offset, setOffset] = useState(0);
  // The list scrolls with the dashboard's content area, below the section's header.
  useLayoutEffect(() => setOffset(listRef.current?.offsetTop ?? 0), []);
  const virtualizer = useVirtualizer({
    count: projects.length,
    getScrollElement: () => listRef.current?.closest('.dashboard-content') ?? null,
    estimateSize: () => ESTIMATED_ROW_HEIGHT,
    getItemKey: (index) => projects[index].id,
    overscan: 2,
    scrollMargin: offset,
  });
  return (
    <ul ref={listRef} className="project-list" style={{ height: virtualizer.getTotalSize(), position: 'relative' }} data-count={projects.length}>
      {virtualizer.getVirtualItems().map((item) =>
        renderRow(projects[item.index], {
          index: item.index,
          measure: virtualizer.measureElement,
          style: { position: 'absolute', top: 0, left: 0, right: 0, transform: `translateY(${item.start - offset}px)` },
        }),
      )}
    </ul>
  );
}
