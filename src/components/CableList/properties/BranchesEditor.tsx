// "Diramazioni": the further destinations of one cable, their stretches and adding a new one on a
// free port, compatible with the cable's signal, of a device the schematic shows.
import { useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { arePortTypesCompatible } from '../../../library/portTypes';
import { branchKey } from '../../../project/cables/segments';
import { occupiedPortKeys, portKey } from '../../../project/portUse';
import type { Connection, Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { isDeviceVisibleOnSchematic, portDisplayName, portDisplayNames, type ZoneFilter } from '../../../project/zones';
import { MISSING_PORT_LABEL } from '../cableRows';
import { BoundaryEditor } from './BoundaryEditor';
import { runTarget } from './runTarget';
import { SegmentsEditor } from './SegmentsEditor';

/** The ports of each shown device that a new branch end of this cable may use. */
export function branchCandidates(cable: Connection, devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, zoneFilter: ZoneFilter) {
  const used = occupiedPortKeys(connections);
  const out: Array<{ device: Device; ports: Array<{ id: string; label: string }> }> = [];
  for (const device of devices) {
    if (!isDeviceVisibleOnSchematic(device, zoneFilter)) continue;
    const ports = portDisplayNames(getEffectiveDeviceTypeCached(device).ports)
      .filter((p) => !(device.id === cable.fromDeviceId && p.id === cable.fromPortId) && !(device.id === cable.toDeviceId && p.id === cable.toPortId))
      .filter((p) => arePortTypesCompatible(cable.type, p.port.type) && !used.has(portKey(device.id, p.id)))
      .map((p) => ({ id: p.id, label: p.display }));
    if (ports.length > 0) out.push({ device, ports });
  }
  return out;
}

function endText(devices: ReadonlyArray<Device>, deviceId: string, portId: string): string {
  const device = devices.find((d) => d.id === deviceId);
  if (!device) return `${translate('(dispositivo eliminato)')} · ${portId}`;
  return `${device.label} · ${portDisplayName(getEffectiveDeviceTypeCached(device).ports, portId) ?? MISSING_PORT_LABEL}`;
}

function AddBranchForm({ cable, onClose, disabled }: { cable: Connection; onClose: () => void; disabled: boolean }) {
  const project = useProjectListing();
  const candidates = useMemo(() => branchCandidates(cable, project.devices, project.connections, project.zoneFilter), [cable, project.devices, project.connections, project.zoneFilter]);
  const [deviceId, setDeviceId] = useState('');
  const [portId, setPortId] = useState('');
  const ports = candidates.find((c) => c.device.id === deviceId)?.ports ?? [];
  if (candidates.length === 0) {
    return (
      <div>
        <p className="muted">{translate('Nessuna porta compatibile e libera disponibile in questa vista.')}</p>
        <button type="button" className="button button--small" onClick={onClose}>{translate('Annulla')}</button>
      </div>
    );
  }
  return (
    <div className="schedule-form" data-role="add-branch">
      <select className="field__input" aria-label={translate('Seleziona dispositivo...')} value={deviceId} onChange={(e) => { setDeviceId(e.target.value); setPortId(''); }}>
        <option value="">{translate('Seleziona dispositivo...')}</option>
        {candidates.map((c) => <option key={c.device.id} value={c.device.id}>{c.device.label}</option>)}
      </select>
      <select className="field__input" aria-label={translate('Seleziona porta...')} value={portId} onChange={(e) => setPortId(e.target.value)}>
        <option value="">{translate('Seleziona porta...')}</option>
        {ports.map((p) => <option key={p.id} value={p.id}>{p.label}</option>)}
      </select>
      <div className="schedule-form__row">
        <button
          type="button"
          className="button button--small button--primary"
          disabled={disabled || deviceId === '' || portId === ''}
          onClick={() => {
            project.addConnectionEndpoint(cable.id, deviceId, portId);
            onClose();
          }}
        >
          {translate('Conferma')}
        </button>
        <button type="button" className="button button--small" onClick={onClose}>{translate('Annulla')}</button>
      </div>
    </div>
  );
}

export function BranchesEditor({ connection, disabled }: { connection: Connection; disabled: boolean }) {
  const project = useProjectListing();
  const [open, setOpen] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);
  const branches = (connection.toEndpoints ?? []).filter((b) => b && typeof b === 'object');
  return (
    <section className="details-section" data-role="branches-editor">
      <h4>{translate('Diramazioni')}</h4>
      {branches.length === 0 && !adding && <p className="muted">{translate('Nessuna diramazione.')}</p>}
      {branches.map((branch) => {
        const key = branchKey(branch);
        const isOpen = open === key;
        const picking = project.boundaryPickMode && project.boundaryPickBranchId === key;
        return (
          <div key={key} className="details-branch">
            <div className="schedule-form__row">
              <span>{endText(project.devices, branch.deviceId, branch.portId)}</span>
              <button type="button" className="button button--small" onClick={() => setOpen(isOpen ? null : key)}>
                {isOpen ? translate('Chiudi') : translate('Modifica tratti')}
              </button>
              <button type="button" className="button button--small button--quiet" disabled={disabled} onClick={() => project.removeConnectionEndpoint(connection.id, branch.deviceId, branch.portId)}>
                {translate('Rimuovi')}
              </button>
            </div>
            {isOpen && (
              <>
                <button
                  type="button"
                  className="button button--small"
                  aria-pressed={picking}
                  title={translate('Clicca un punto sulla diramazione per impostare stato posa e/o tipo fisico da quel punto in poi')}
                  onClick={() => project.setBoundaryPickMode(!picking, picking ? null : key)}
                >
                  {translate('📍 Aggiungi cambio tratto')} {picking ? 'ON' : 'OFF'}
                </button>
                <SegmentsEditor target={runTarget(project, connection, key)} disabled={disabled} />
                <BoundaryEditor target={runTarget(project, connection, key)} disabled={disabled} />
              </>
            )}
          </div>
        );
      })}
      {adding ? (
        <AddBranchForm cable={connection} disabled={disabled} onClose={() => setAdding(false)} />
      ) : (
        <button type="button" className="button button--small" disabled={disabled} onClick={() => setAdding(true)}>{translate('+ Aggiungi diramazione')}</button>
      )}
    </section>
  );
}
