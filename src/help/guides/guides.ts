// The first-use guides: each walks through a few help features of one screen, the first time the
// user reaches it in a session.
import { HELP_AREAS, type HelpDestination } from '../catalogue';

export interface FirstUseGuideDef {
  id: string;
  destination: HelpDestination;
  steps: readonly string[];
}

const STEPS: ReadonlyArray<[string, readonly string[]]> = [
  ['projects', ['projects.list-open', 'projects.new', 'projects.favorites', 'projects.backup']],
  ['library', ['library.browse-search', 'library.new-device', 'library.type-page', 'library.backup']],
  ['overview', ['overview.project-summary', 'overview.lifecycle-summary', 'overview.project-integrity', 'overview.title-block-data', 'overview.floors-and-zones']],
  ['field', ['field.open-field', 'field.working-zone', 'field.device-screen', 'field.cable-work-stages']],
  ['history', ['history.audit-log', 'history.audit-provenance', 'history.revision-compare']],
  ['schematic', ['schematic.library-add-device', 'schematic.connect-drag', 'schematic.cable-properties', 'schematic.zone-create', 'schematic.export-print']],
  ['frontPanel', ['frontPanel.switch-panel', 'frontPanel.port-status-view', 'frontPanel.vlan-view', 'frontPanel.drag-connect']],
  ['network', ['network.overview', 'network.ip-plan', 'network.subnets', 'network.problems']],
  ['equipmentSchedule', ['equipmentSchedule.table', 'equipmentSchedule.search', 'equipmentSchedule.columns', 'equipmentSchedule.print-pdf']],
  ['deviceLayout', ['deviceLayout.import-formats', 'deviceLayout.calibration-measure', 'deviceLayout.zones', 'deviceLayout.place-devices']],
  ['rack', ['rack.create-rack', 'rack.place-devices', 'rack.summary', 'rack.print-export']],
  ['dinPanels', ['dinPanels.create-panel', 'dinPanels.place-devices', 'dinPanels.views', 'dinPanels.print-export']],
  ['cableList', ['cableList.table', 'cableList.views', 'cableList.filters', 'cableList.export']],
  ['commissioning', ['commissioning.progress', 'commissioning.todo', 'commissioning.device-stages', 'commissioning.issues']],
];

export const FIRST_USE_GUIDES: ReadonlyArray<FirstUseGuideDef> = Object.freeze(
  STEPS.map(([id, steps]) => ({ id, destination: HELP_AREAS.find((area) => area.id === id)!.destination, steps })),
);

export function findGuide(scope: 'dashboard' | 'project', screen: string): FirstUseGuideDef | null {
  return (
    FIRST_USE_GUIDES.find(({ destination }) =>
      destination.scope === scope && (destination.scope === 'dashboard' ? destination.section === screen : destination.view === screen),
    ) ?? null
  );
}
