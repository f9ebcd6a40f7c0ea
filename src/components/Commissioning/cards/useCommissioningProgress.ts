// The progress of the open project, computed once per change of its devices, cables or issues and
// shared by every card and row that reads it.
import { useMemo } from 'react';
import { useProject } from '../../../project/store';
import { commissioningProgress, type CommissioningProgress } from '../progress';

export function useCommissioningProgress(): CommissioningProgress {
  const { devices, connections, issues } = useProject();
  return useMemo(() => commissioningProgress({ devices, connections, issues: issues as never }), [devices, connections, issues]);
}
