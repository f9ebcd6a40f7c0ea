// The colours and names of port statuses, shared by the panel on screen, its legend and the DXF.
import { translate } from '../../i18n';
import type { PortStatus } from './portStatus';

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
