import { describe, expect, it } from 'vitest';
import { filterIpPlanRows, NO_FILTERS, NONE, type IpPlanFilters } from './ipPlanFilters';
import type { NetworkScheduleRow, RowProblem } from './scheduleRows';

const row = (key: string, fields: Partial<NetworkScheduleRow>): NetworkScheduleRow =>
  ({ key, iface: null, deviceId: key, device: '', code: '', zone: '', name: '', role: '', port: '', mac: '', hostname: '', mode: 'none', modeLabel: '', ipv4: '', ipSort: Infinity, observedIp: '', subnetId: null, subnet: '', cidr: '', vlanId: null, vlan: '', switchId: null, switch: '', switchPort: '', link: null, problems: [], ...fields }) as NetworkScheduleRow;
const problem = (level: RowProblem['level']): RowProblem => ({ level, code: 'x', message: 'x' });

const rows = [
  row('a', { device: 'Camera Palco', code: 'TV01', mode: 'static', ipv4: '10.0.0.5', subnetId: 's1', vlanId: 'v10', zone: 'Palco', problems: [problem('error')] }),
  row('b', { device: 'Mixer', hostname: 'mixer-foh', mode: 'dhcp', observedIp: '10.0.1.9', zone: 'Regia', problems: [problem('info')] }),
  row('c', { device: 'Switch', mac: 'AA:BB:CC:DD:EE:FF', switch: 'Core', zone: 'Regia' }),
];
const keys = (filters: Partial<IpPlanFilters>) => filterIpPlanRows(rows, { ...NO_FILTERS, ...filters }).map((r) => r.key);

describe('the IP Plan filters', () => {
  it.each<[string, Partial<IpPlanFilters>, string[]]>([
    ['nothing', {}, ['a', 'b', 'c']],
    ['a code, in any case', { search: 'tv01' }, ['a']],
    ['an observed address', { search: '10.0.1' }, ['b']],
    ['a host name and a MAC', { search: 'aa:bb' }, ['c']],
    ['the switch at the other end', { search: 'core' }, ['c']],
    ['one subnet', { subnet: 's1' }, ['a']],
    ['no subnet', { subnet: NONE }, ['b', 'c']],
    ['no VLAN', { vlan: NONE }, ['b', 'c']],
    ['a zone label', { zone: 'Regia' }, ['b', 'c']],
    ['an addressing mode', { mode: 'dhcp' }, ['b']],
    ['rows with an error or warning, information aside', { problemsOnly: true }, ['a']],
    ['combined filters', { zone: 'Regia', search: 'mixer' }, ['b']],
  ])('keep, for %s, %j', (_, filters, expected) => {
    expect(keys(filters)).toEqual(expected);
  });
});
