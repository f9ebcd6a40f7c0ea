// The export scope of the Cable Schedule: its pages are built when the job starts, once the cover's
// logos are at hand (a logo that cannot be had fails the export by name).
import { useMemo } from 'react';
import { useProjectOptional } from '../../project/store';
import type { SchedulePrintRequest } from '../../components/CableList/ExportDialog';
import { getRowRules } from '../../components/CableList/rowRules';
import type { ExportScope } from '../engine/exportScope';
import type { ScopePages } from '../engine/scopePages';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import { cableSchedulePages } from './cableSchedulePages';

export function useCableListScopePages(scope: ExportScope): ScopePages {
  const titleBlock = useProjectOptional()?.titleBlock ?? null;
  const request = scope.kind === 'cableList' ? (scope.options as SchedulePrintRequest) : null;
  return useMemo<ScopePages>(
    () => ({
      descriptors: [],
      prepare: async () => {
        if (!request) return [];
        const logos = await resolveCoverLogos(titleBlock);
        return cableSchedulePages({ request, titleBlock, rules: getRowRules(), logos });
      },
    }),
    [request, titleBlock],
  );
}
