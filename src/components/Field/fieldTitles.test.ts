import { describe, expect, it } from 'vitest';
import type { FieldRoute } from '../GoTo/fieldRoutes';
import { fieldScreenTitle } from './fieldTitles';

const context = {
  deviceById: new Map([['d1', { label: 'Camera sala' }], ['d2', { label: '' }]]),
  connectionById: new Map([['c1', { code: 'LAN-001' }], ['c2', { code: '' }]]),
  rackById: new Map([['r1', { name: 'Rack A' }]]),
  issueById: new Map([['i1', { id: 'i1', number: 4, title: 'Staffa piegata' }]]),
  zoneRowByKey: new Map([['z1', { key: 'z1', label: 'Piano 1 — Sala' }]]),
  network: { model: { subnetsById: new Map([['s1', { name: 'Controllo' }], ['s2', { name: '' }]]), vlansById: new Map([['v1', { number: 20 }]]) } },
} as never;

describe('fieldScreenTitle', () => {
  it.each<[FieldRoute, string]>([
    [{ screen: 'home' }, 'Campo'],
    [{ screen: 'zones' }, 'Zone'],
    [{ screen: 'devices' }, 'Dispositivi'],
    [{ screen: 'racks' }, 'Rack'],
    [{ screen: 'search' }, 'Cerca'],
    [{ screen: 'issues' }, 'Issue'],
    [{ screen: 'network' }, 'Rete'],
    [{ screen: 'history' }, 'Cronologia'],
    [{ screen: 'subnet', id: 's1' }, 'Controllo'],
    [{ screen: 'subnet', id: 's2' }, 'Subnet'],
    [{ screen: 'vlan', id: 'v1' }, 'VLAN 20'],
    [{ screen: 'vlan', id: 'gone' }, 'VLAN'],
    [{ screen: 'issue', id: 'i1' }, '#4 Staffa piegata'],
    [{ screen: 'issue', id: 'gone' }, 'Issue'],
    [{ screen: 'zone', id: 'z1' }, 'Piano 1 — Sala'],
    [{ screen: 'zone', id: 'gone' }, 'Zona'],
    [{ screen: 'device', id: 'd1' }, 'Camera sala'],
    [{ screen: 'device', id: 'd2' }, 'Dispositivo'],
    [{ screen: 'rack', id: 'r1' }, 'Rack A'],
    [{ screen: 'rack', id: 'gone' }, 'Rack'],
    [{ screen: 'connection', id: 'c1' }, 'LAN-001'],
    [{ screen: 'connection', id: 'c2' }, 'Cavo'],
  ])('%o is titled %s', (route, title) => {
    expect(fieldScreenTitle(route, context)).toBe(title);
  });
});
