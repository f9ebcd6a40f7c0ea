// The colours and names of port statuses, shared by the panel on screen, its legend and the DXF.
import { translate } from '../../i18n';
import { PORT_STATUSES, type PortStatus } from './portStatus';

export const PORT_STATUS_COLORS: Readonly<Record<PortStatus, { fill: string; ring: string }>> = Object.freeze({
  free: { fill: '#1e293b', ring: 'rgba(148,163,184,0.5)' },
  occupied: { fill: '#16a34a', ring: '#4ade80' },
  poe: { fill: '#d97706', ring: '#fbbf24' },
  uplink: { fill: '#7c3aed', ring: '#a78bfa' },
});

export const EMPTY_PORT_SWATCH = Object.freeze({ dark: '#1e293b', light: '#cbd5e1' });

export function portStatusLabel(status: PortStatus): string {
  switch (status) {
    case 'free':
      return translate('Libera');
    case 'occupied':
      return translate('Occupata');
    case 'poe':
      return translate('PoE attivo');
    case 'uplink':
      return translate('Link a cascata');
  }
}

export interface LegendItem {
  label: string;
  color: string;
}

/** The legend under a panel: the statuses, or "Nessuna VLAN" and each VLAN by number and name. */
export function ioLegendItems(subView: 'vlan' | 'panel', vlans: ReadonlyArray<{ number: number; name: string; color: string }>): LegendItem[] {
  if (subView === 'panel') return PORT_STATUSES.map((status) => ({ label: portStatusLabel(status), color: PORT_STATUS_COLORS[status].fill }));
  return [{ label: translate('Nessuna VLAN'), color: EMPTY_PORT_SWATCH.light }, ...vlans.map((v) => ({ label: `${v.number} · ${v.name}`, color: v.color }))];
}
