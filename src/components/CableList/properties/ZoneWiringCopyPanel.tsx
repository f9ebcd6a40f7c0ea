// Copying another zone's internal cabling into this zone, as the schematic's zones list offers it:
// the plan for the chosen source zone, and "Copia cablaggio" only when every cable can be copied.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { planZoneWiringCopy } from '../../../project/cables/zoneWiringCopy';
import { usePhysicalCableTypes, useZones } from '../../../project/catalogue/stores';
import { useProjectListing } from '../../../project/store';
import { zoneRows } from '../../../project/zones';
import './properties.css';

export function ZoneWiringCopyPanel({ targetZoneKey }: { targetZoneKey: string }) {
  const project = useProjectListing();
  const zones = useZones();
  const cableTypes = usePhysicalCableTypes();
  const [source, setSource] = useState('');
  const rows = useMemo(() => zoneRows(project.devices, zones).filter((r) => r.key !== targetZoneKey), [project.devices, zones, targetZoneKey]);
  const plan = useMemo(
    () => (source === '' ? null : planZoneWiringCopy(project.devices, project.connections, source, targetZoneKey, zones, { cableCodeTemplate: project.cableCodeTemplate }, cableTypes)),
    [source, project.devices, project.connections, project.cableCodeTemplate, targetZoneKey, zones, cableTypes],
  );
  const moved = plan ? plan.creatable.filter((c) => c.fromPortMoved || c.toPortMoved).length : 0;
  const quietSkips = plan ? plan.skipped.filter((s) => !s.blocking).length : 0;
  return (
    <div className="zone-wiring-copy" data-role="zone-wiring-copy">
      <label className="schedule-form__row">
        {translate('Copia da:')}
        <select value={source} onChange={(e) => setSource(e.target.value)}>
          <option value="">{translate('— seleziona zona —')}</option>
          {rows.map((r) => <option key={r.key} value={r.key}>{r.label}</option>)}
        </select>
      </label>
      {plan && (
        <>
          <p>{plan.creatable.length === 0 ? translate('Nessun cavo abbinabile automaticamente.') : translatePlural(plan.creatable.length, '{n} cavo da creare.', '{n} cavi da creare.')}</p>
          {moved > 0 && (
            <p className="muted">
              {translatePlural(moved, '{n} su una porta diversa dello stesso tipo (la corrispondente era occupata o assente).', '{n} su porte diverse dello stesso tipo (le corrispondenti erano occupate o assenti).')}
            </p>
          )}
          {quietSkips > 0 && <p className="muted">{translatePlural(quietSkips, '{n} saltato (dispositivo ambiguo o cavo diviso).', '{n} saltati (dispositivo ambiguo o cavo diviso).')}</p>}
          {!plan.ok && (
            <p className="status-line status-line--error" role="alert">
              {plan.blocked[0].reason}
              {plan.blocked.length > 1 ? ` ${translatePlural(plan.blocked.length - 1, '(e un altro)', '(e altri {n})')}` : ''} {translate('Nessun cavo viene copiato finché tutti possono esserlo.')}
            </p>
          )}
          <button type="button" className="button button--small button--primary" disabled={!project.canEdit || !plan.ok || plan.creatable.length === 0} onClick={() => { project.applyZoneWiringCopy(plan); setSource(''); }}>
            {translate('Copia cablaggio')}
          </button>
        </>
      )}
    </div>
  );
}
