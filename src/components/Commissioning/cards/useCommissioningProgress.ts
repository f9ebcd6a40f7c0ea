// The progress of the open project, computed once per change of its devices, cables or issues and
// shared by every card and row that reads it: screens mounted side by side (the view and a field
// screen) reuse the last result while the three lists are the same.
import { useMemo } from 'react';
import { useProject } from '../../../project/store';
import type { CommissioningLists } from '../blockers';
import { commissioningProgress, type CommissioningProgress } from '../progress';

let last: { lists: CommissioningLists; progress: CommissioningProgress } | null = null;

export function progressOf(lists: CommissioningLists): CommissioningProgress {
  if (last && last.lists.devices === lists.devices && last.lists.connections === lists.connections && last.lists.issues === lists.issues) return last.progress;
  last = { lists, progress: commissioningProgress(lists) };
  return last.progress;
}

export function useCommissioningProgress(): CommissioningProgress {
  const { devices, connections, issues } = useProject();
  return useMemo(() => progressOf({ devices, connections, issues: issues as never }), [devices, connections, issues]);
}
