// The "Locali" list: a device with hundreds of projects opens the start screen as quickly as one
// with a few.
import type { ReactNode } from 'react';
import { VirtualList, type RowPlacement } from './VirtualList';

export type { RowPlacement };

/** The height of a row that shows its name, date and actions only (dashboard.css). */
export const LOCAL_PROJECT_ROW_HEIGHT = 59;

export function LocalProjectList<T extends { id: string }>({ projects, renderRow }: { projects: readonly T[]; renderRow: (project: T, placement: RowPlacement) => ReactNode }) {
  return <VirtualList className="project-list" items={projects} renderRow={renderRow} estimatedRowHeight={LOCAL_PROJECT_ROW_HEIGHT} />;
}
