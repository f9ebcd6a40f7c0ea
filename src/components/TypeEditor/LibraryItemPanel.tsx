// A library type selected from the sidebar of an open project: add it to the project, and edit it
// in place. Every change is written to the library at once; the type's pending history version is
// recorded when the panel closes or shows another type.
import { useEffect } from 'react';
import { translate } from '../../i18n';
import { getLiveDeviceType, isBaseType } from '../../library/deviceTypes';
import { useCustomTypes, useLibraryVersion } from '../../library/libraryEntries';
import { flushTypeHistory, saveCustomType, saveTypeOverride } from '../../library/typeHistory';
import type { DeviceType } from '../../library/types';
import { useZones } from '../../project/catalogue/stores';
import { isCompositeType, validateCompositeTypeForInsertion, type KitTypeIssue } from '../../project/kits';
import { useProjectListing } from '../../project/store';
import { getCurrentProjectState } from '../../project/storeCore';
import { addLibraryType, revealPlacedDevices } from '../Canvas/interaction/canvasDrops';
import { kitIssueText } from '../../typeEditor/kitTexts';
import { useConfirm } from '../confirm/ConfirmProvider';
import { libraryAddPoint, zoneForNewDevice } from '../Library/LibraryModal';
import { paletteTypes } from '../Library/paletteModel';
import { TypeEditor, type TypeEditorProject } from './TypeEditor';

const liveLookup = { get: (id: string) => getLiveDeviceType(id) ?? undefined };

/** A blocking kit issue as the panel lists it: prefixed by the component's role, or "#" and its number. */
function kitIssueLine(issue: KitTypeIssue, type: DeviceType): string {
  const index = typeof issue.index === 'number' ? issue.index : (type.compositeComponents ?? []).findIndex((c) => c.deviceTypeId === issue.deviceTypeId);
  const component = index >= 0 ? type.compositeComponents?.[index] : undefined;
  if (!component) return kitIssueText(issue);
  const prefix = component.role?.trim() ? component.role.trim() : `#${index + 1}`;
  return `${prefix}: ${kitIssueText(issue)}`;
}

export function LibraryItemPanel({ typeId, projectId, random = Math.random }: { typeId: string; projectId: string; random?: () => number }) {
  useLibraryVersion();
  const customTypes = useCustomTypes();
  const project = useProjectListing();
  const zones = useZones();
  const confirm = useConfirm();
  // Edits are written at once but versioned after a pause: leaving the type records its version now.
  useEffect(() => () => flushTypeHistory(typeId), [typeId]);

  const live = getLiveDeviceType(typeId);
  if (!live || live.unresolved) return <p className="muted">{translate('Dispositivo di libreria non trovato.')}</p>;

  const isCustom = !isBaseType(typeId);
  const kit = isCompositeType(live);
  const check = kit ? validateCompositeTypeForInsertion(live, liveLookup) : null;
  const blocking = check ? check.issues.filter((issue) => issue.blocking).map((issue) => kitIssueLine(issue, live)) : [];

  const updateType = (patch: Partial<DeviceType>) => {
    const current = getLiveDeviceType(typeId);
    if (!current) return;
    if (isCustom) saveCustomType({ ...current, ...patch, id: typeId } as DeviceType);
    else saveTypeOverride(typeId, patch);
  };

  const alert = (message: string) => void confirm(message, { alertOnly: true, confirmLabel: translate('OK') });
  const add = async () => {
    const at = libraryAddPoint(random);
    if (!kit) {
      addLibraryType(typeId, at.x, at.y, { project, zones, effectiveFilter: project.zoneFilter, alert });
      return;
    }
    const contents = (live.compositeComponents ?? []).map((c) => [c.role, c.label].filter((part) => part && part.trim()).join(' · ')).join(', ');
    if ((await confirm(translate('Aggiungi kit "{0}"? Contiene: {1}.', [live.name, contents]))) !== true) return;
    const { zone, zoneId } = zoneForNewDevice(project.zoneFilter, zones);
    const before = new Set(project.devices.map((d) => d.id));
    const result = project.addKitInstance(typeId, at.x, at.y, zone, zoneId);
    if (!result.ok) {
      const issues = Array.isArray(result.issues) ? (result.issues as KitTypeIssue[]).filter((i) => i.blocking).map((i) => kitIssueLine(i, live)) : [];
      alert(translate('Impossibile creare il kit: {0}', [issues.join('; ')]));
      return;
    }
    // The new components are shown even when the zone filter would hide them.
    const created = (getCurrentProjectState()?.devices ?? []).filter((d) => !before.has(d.id)).map((d) => d.id);
    revealPlacedDevices(created, project.zoneFilter, project);
  };

  const editorProject: TypeEditorProject = {
    id: projectId,
    name: project.titleBlock?.projectName,
    devices: project.devices,
    connections: project.connections,
    kitInstances: project.kitInstances,
    recheckRacks: () => project.normalizeRackAssignments(),
    remap: (deviceIds, oldPortId, newPortId) => project.remapPortEndpoints(deviceIds, oldPortId, newPortId),
  };

  return (
    <div className="library-item-panel" data-role="library-item-panel">
      <h4>{live.name}</h4>
      {kit && !check?.valid && (
        <div role="alert">
          <strong>{translate('Kit non disponibile')}</strong>
          <ul className="library-item-panel__issues">
            {blocking.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        </div>
      )}
      <button type="button" className="button button--primary" disabled={kit && !check?.valid} onClick={() => void add()}>
        {kit ? translate('+ Aggiungi kit') : translate('+ Aggiungi al progetto')}
      </button>
      <TypeEditor
        key={typeId}
        typeId={typeId}
        type={live}
        isCustom={isCustom}
        updateType={updateType}
        allTypes={paletteTypes(customTypes)}
        onOpenDrawingEditor={(view) => project.setDrawingEditorTarget(view === 'top' ? { kind: 'libraryType', id: typeId, view: 'top' } : { kind: 'libraryType', id: typeId })}
        project={editorProject}
        canonicalActionsLocked={false}
        layout="panel"
      />
    </div>
  );
}
