// "+ Nuovo cavo": pick a free origin port, then a free compatible port of another device.
import { useVirtualizer } from '@tanstack/react-virtual';
import { useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { arePortTypesCompatible, usePortTypes } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { occupiedPortKeys, portKey } from '../../project/portUse';
import type { Connection, Device } from '../../project/records';
import { portDisplayNames } from '../../project/zones';
import { ScheduleDialog } from './ScheduleDialog';

export interface PortEntry {
  device: Device;
  port: Port;
  portLabel: string;
}

/** Every port of every device that no cable end or branch end uses. */
export function freePorts(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>): PortEntry[] {
  const used = occupiedPortKeys(connections);
  const out: PortEntry[] = [];
  for (const device of devices) {
    for (const entry of portDisplayNames(getEffectiveDeviceTypeCached(device).ports)) {
      if (!used.has(portKey(device.id, entry.id))) out.push({ device, port: entry.port, portLabel: entry.display });
    }
  }
  return out;
}

const ENTRY_HEIGHT = 32;

function PortPicker({ title, entries, onPick }: { title: string; entries: readonly PortEntry[]; onPick: (entry: PortEntry) => void }) {
  const portTypes = usePortTypes();
  const [query, setQuery] = useState('');
  const needle = query.trim().toLowerCase();
  const shown = useMemo(() => (needle === '' ? entries : entries.filter((e) => `${e.device.label} ${e.portLabel}`.toLowerCase().includes(needle))), [entries, needle]);
  const list = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({ count: shown.length, getScrollElement: () => list.current, estimateSize: () => ENTRY_HEIGHT, overscan: 8 });
  return (
    <section className="port-picker" aria-label={title}>
      <h4>{title}</h4>
      <input className="field__input" placeholder={translate('Cerca dispositivo o porta...')} value={query} onChange={(e) => setQuery(e.target.value)} autoFocus />
      {shown.length === 0 ? (
        <p className="muted">{translate('Nessuna porta libera compatibile trovata.')}</p>
      ) : (
        <div className="port-picker__list" ref={list}>
          <div style={{ height: virtualizer.getTotalSize(), position: 'relative' }}>
            {virtualizer.getVirtualItems().map((item) => {
              const entry = shown[item.index];
              return (
                <button
                  key={`${entry.device.id}:${entry.port.id}`}
                  type="button"
                  className="port-picker__entry"
                  style={{ transform: `translateY(${item.start}px)`, height: ENTRY_HEIGHT }}
                  onClick={() => onPick(entry)}
                >
                  <span className="schedule-dot" style={{ background: portTypes.get(entry.port.type).color }} aria-hidden />
                  <span>{entry.device.label}</span>
                  <span className="muted">{entry.portLabel}</span>
                </button>
              );
            })}
          </div>
        </div>
      )}
    </section>
  );
}

interface Props {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  onConnect: (from: PortEntry, to: PortEntry) => void;
  onClose: () => void;
}

export function NewCableForm({ devices, connections, onConnect, onClose }: Props) {
  const [origin, setOrigin] = useState<PortEntry | null>(null);
  const free = useMemo(() => freePorts(devices, connections), [devices, connections]);
  const destinations = useMemo(
    () => (origin ? free.filter((e) => e.device.id !== origin.device.id && arePortTypesCompatible(origin.port.type, e.port.type)) : []),
    [free, origin],
  );
  return (
    <ScheduleDialog title={translate('+ Nuovo cavo')} onClose={onClose} role="new-cable-form">
      {origin === null ? (
        <PortPicker title={translate('Origine')} entries={free} onPick={setOrigin} />
      ) : (
        <>
          <p>
            <strong>{translate('Origine scelta')}</strong> {origin.device.label} · {origin.portLabel}{' '}
            <button type="button" className="button button--small button--quiet" onClick={() => setOrigin(null)}>
              {translate('← Cambia origine')}
            </button>
          </p>
          <PortPicker key="destination" title={translate('Destinazione')} entries={destinations} onPick={(to) => onConnect(origin, to)} />
        </>
      )}
    </ScheduleDialog>
  );
}
