// The status cards of the overview: one figure per part of the project, highlighted where work is
// left. Pure over the project's lists and the health run.

import { translate, translatePlural } from '../../i18n';
import { getEffectiveRu } from '../../library/deviceTypes';
import { cableEndProblemCount, type ProjectHealth } from '../../project/health';
import type { Connection, Device } from '../../project/records';
import type { ViewId } from '../Workspace/views';

export interface StatCardModel {
  key: string;
  caption: string;
  value: string;
  sub?: string;
  warn: boolean;
  view: ViewId;
}

export interface StatInputs {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  drawingCount: number;
  rackCount: number;
  dinPanelCount: number;
  health: ProjectHealth;
}

export function statCards({ devices, connections, drawingCount, rackCount, dinPanelCount, health }: StatInputs): StatCardModel[] {
  const placed = devices.filter((d) => !!d.layoutDrawingId).length;
  const mountable = devices.filter((d) => getEffectiveRu(d) > 0);
  const inRack = mountable.filter((d) => !!d.rackId).length;
  const withLength = connections.filter((c) => c.lengthMeters !== null && c.lengthMeters !== undefined).length;
  const endProblems = cableEndProblemCount(health);
  const cards: StatCardModel[] = [
    { key: 'devices', caption: translate('Dispositivi'), value: String(devices.length), warn: false, view: 'schematic' },
    { key: 'cables', caption: translate('Cavi'), value: String(connections.length), warn: false, view: 'cableList' },
    { key: 'drawings', caption: translate('Planimetrie'), value: String(drawingCount), warn: false, view: 'deviceLayout' },
    { key: 'layout', caption: 'Device Layout', value: `${placed} / ${devices.length}`, sub: translate('posizionati'), warn: devices.length > 0 && placed < devices.length, view: 'deviceLayout' },
    {
      key: 'rack',
      caption: translate('Rack Layout'),
      value: `${inRack} / ${mountable.length}`,
      sub: translatePlural(rackCount, 'assegnati · {n} rack', 'assegnati · {n} rack'),
      warn: mountable.length > 0 && inRack < mountable.length,
      view: 'rack',
    },
    { key: 'din', caption: translate('Electrical Panel Layout'), value: String(dinPanelCount), sub: translate('quadri'), warn: false, view: 'dinPanels' },
    { key: 'lengths', caption: 'Cable Schedule', value: `${withLength} / ${connections.length}`, sub: translate('con lunghezza registrata'), warn: connections.length > 0 && withLength < connections.length, view: 'cableList' },
    {
      key: 'integrity',
      caption: translate('Integrità progetto'),
      value: String(endProblems),
      sub: health.missingDevices.length + health.sharedPorts.length > 0 ? translate('problemi su estremità cavo') : translate('estremità cavo senza porta'),
      warn: endProblems > 0,
      view: 'cableList',
    },
  ];
  if (health.kitCount > 0) {
    cards.push({
      key: 'kits',
      caption: translate('Kit'),
      value: `${health.kitCount - health.incompleteKits.length} / ${health.kitCount}`,
      sub: translate('completi'),
      warn: health.incompleteKits.length > 0 || health.kitIssues.length > 0,
      view: 'schematic',
    });
  }
  if (health.poe.hasEquipment) {
    cards.push({ key: 'poe', caption: 'PoE', value: String(health.poe.sourceCount), sub: translate('sorgenti PoE'), warn: health.poe.warnings.length > 0, view: 'schematic' });
  }
  return cards;
}
