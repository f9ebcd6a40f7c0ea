// The export scope "deviceLayout": the floor plans' pages, or a multi-sheet plan of them, with the
// cover logos resolved when the export starts.
import { useMemo } from 'react';
import { deviceLayoutPrintPages } from '../../components/DeviceLayout/print/deviceLayoutPrintPages';
import { useDeviceLayoutPrintPages } from '../../components/DeviceLayout/print/useDeviceLayoutPrintPages';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import type { ExportScope } from '../engine/exportScope';
import type { ScopePages } from '../engine/scopePages';

export function useDeviceLayoutScopePages(scope: ExportScope): ScopePages {
  const plan = scope.kind === 'deviceLayout' ? scope.plan : undefined;
  const { pages, pending, input } = useDeviceLayoutPrintPages({ plan });
  return useMemo<ScopePages>(
    () => ({
      descriptors: pages,
      pending,
      prepare: async () => {
        const logos = await resolveCoverLogos(input.titleBlock);
        return deviceLayoutPrintPages({ ...input, ...logos }).descriptors;
      },
    }),
    [pages, pending, input],
  );
}
