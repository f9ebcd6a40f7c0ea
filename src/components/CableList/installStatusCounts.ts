// How far the laying of the cables has come, over each cable's main run (branches are not
// counted): cables to install, installed and mixed, for the commissioning views.
import { translate } from '../../i18n';
import { installStatusSummary, MIXED_STATUS } from '../../project/cables/segments';
import { installStatusLabel } from '../../project/cables/statuses';
import type { PhysicalCableType } from '../../project/catalogue/stores';
import type { Connection } from '../../project/records';
import { segmentRangesSummary } from './cableRows';

export interface InstallStatusCount {
  value: 'da_posare' | 'posato' | 'mixed';
  label: string;
  count: number;
  /** For the mixed entry: one line per mixed cable, "<code>: <segments>". */
  title?: string;
}

export function installStatusCounts(cables: ReadonlyArray<Connection>, physicalCableTypes: ReadonlyArray<PhysicalCableType>) {
  let toInstall = 0;
  let installed = 0;
  const mixed: string[] = [];
  for (const cable of cables) {
    const base = { installStatus: cable.installStatus, physicalCableTypeId: cable.physicalCableTypeId };
    const status = installStatusSummary(base, cable.segments).effectiveStatus;
    if (status === 'da_posare') toInstall += 1;
    else if (status === 'posato') installed += 1;
    else if (status === MIXED_STATUS) {
      const code = typeof cable.code === 'string' && cable.code !== '' ? cable.code : translate('(senza codice)');
      mixed.push(`${code}: ${segmentRangesSummary(base, cable.segments, physicalCableTypes).segmentsSummary}`);
    }
  }
  const counts: InstallStatusCount[] = [
    { value: 'da_posare', label: installStatusLabel('da_posare'), count: toInstall },
    { value: 'posato', label: installStatusLabel('posato'), count: installed },
    { value: 'mixed', label: translate('Misto'), count: mixed.length, title: mixed.join('\n') },
  ];
  return { counts, installedCount: installed, total: cables.length };
}
