// The switches of the project, chosen from a menu grouped by zone, and the ports of the chosen one.
import { useMemo, useState } from 'react';
import { translate } from '../../i18n';
import { useFloors, useZones } from '../../project/catalogue/stores';
import { naturalCompare } from '../../utils/naturalOrder';
import type { NetworkView } from './networkView';
import { deviceZoneLabel } from './scheduleRows';
import { SwitchPortsPanel } from './SwitchPortsPanel';

export function SwitchTab({ view, onOpenPort }: { view: NetworkView; onOpenPort: (switchId: string, portId: string) => void }) {
  const zones = useZones();
  const floors = useFloors();
  const groups = useMemo(() => {
    const switches = [...view.model.devicesById.values()].filter((d) => view.model.typeByDevice.get(d.id)?.isSwitch === true);
    const floorOrder = new Map(floors.map((f, i) => [f.name, i]));
    const byGroup = new Map<string, { label: string; rank: number; devices: typeof switches }>();
    for (const device of switches) {
      const zone = zones.find((z) => z.id === device.zoneId || (!device.zoneId && z.name === device.zone));
      const label = [zone?.floor, deviceZoneLabel(device, zones)].filter(Boolean).join(' · ') || translate('Senza zona');
      const group = byGroup.get(label) ?? { label, rank: zone?.floor ? (floorOrder.get(zone.floor) ?? floors.length) : floors.length + 1, devices: [] };
      group.devices.push(device);
      byGroup.set(label, group);
    }
    return [...byGroup.values()].sort((a, b) => a.rank - b.rank || naturalCompare(a.label, b.label));
  }, [view.model, zones, floors]);
  const first = groups[0]?.devices[0]?.id ?? '';
  const [chosen, setChosen] = useState('');
  const switchId = view.model.devicesById.has(chosen) && view.model.typeByDevice.get(chosen)?.isSwitch ? chosen : first;

  if (!switchId) return <p className="network-empty">{translate('Nessuno switch nel progetto (tipi con “isSwitch”).')}</p>;
  return (
    <div data-role="switches">
      <label className="field-text">
        <span className="field__label">{translate('Scegli switch')}</span>
        <select className="field__input" value={switchId} onChange={(e) => setChosen(e.target.value)} data-role="switch-choice">
          {groups.map((group) => (
            <optgroup key={group.label} label={group.label}>
              {group.devices.map((d) => (
                <option key={d.id} value={d.id}>
                  {d.label}
                </option>
              ))}
            </optgroup>
          ))}
        </select>
      </label>
      <SwitchPortsPanel switchId={switchId} model={view.model} poe={view.poe} onOpenPort={(portId) => onOpenPort(switchId, portId)} />
    </div>
  );
}
