// The Equipment Schedule's print pages over the project in hand (the live one, or the frozen copy
// of an export job). The PDF pages fetch the logos when the job starts.
import { useMemo } from 'react';
import { translate } from '../../i18n';
import { useProjectOptional } from '../../project/store';
import { useEquipmentRows } from '../../components/EquipmentSchedule/useEquipmentRows';
import type { PrintPageDescriptor } from '../descriptors';
import type { ScopePages } from '../engine/scopePages';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import { equipmentSchedulePages } from './equipmentSchedulePages';

const NO_LOGOS = { logoSrc: null, customerLogoSrc: null };

export function useEquipmentSchedulePrintPages(): PrintPageDescriptor[] {
  const rows = useEquipmentRows();
  const titleBlock = useProjectOptional()?.titleBlock ?? null;
  return useMemo(() => equipmentSchedulePages({ rows, titleBlock, logos: NO_LOGOS, label: (text) => translate(text) }), [rows, titleBlock]);
}

/** The export scope "equipmentSchedule": the same pages, with the logos resolved at export time. */
export function useEquipmentScheduleScopePages(): ScopePages {
  const rows = useEquipmentRows();
  const titleBlock = useProjectOptional()?.titleBlock ?? null;
  const descriptors = useEquipmentSchedulePrintPages();
  return useMemo<ScopePages>(
    () => ({
      descriptors,
      prepare: async () => equipmentSchedulePages({ rows, titleBlock, logos: await resolveCoverLogos(titleBlock), label: (text) => translate(text) }),
    }),
    [descriptors, rows, titleBlock],
  );
}
