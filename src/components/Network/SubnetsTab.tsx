// The subnets with their VLAN, gateway, DHCP range and address usage.
import { translate, translatePlural } from '../../i18n';
import { subnetUsage } from '../../project/network/ipv4';
import { useProject } from '../../project/store';
import { useGoTo } from '../GoTo/GoToProvider';
import type { NetworkView } from './networkView';
import { vlanLabel } from './scheduleRows';

export function SubnetsTab({ view, onOpen }: { view: NetworkView; onOpen: (subnetId: string) => void }) {
  const project = useProject();
  const goTo = useGoTo();
  const add = () => {
    const id = project.addSubnet({ name: translate('Nuova subnet'), cidr: '' });
    if (id) onOpen(id);
  };
  return (
    <div data-role="subnets">
      {project.canEdit && (
        <button type="button" className="button button--small" data-role="add-subnet" onClick={add}>
          {translate('+ Nuova subnet')}
        </button>
      )}
      {view.subnets.length === 0 && <p className="network-empty">{translate('Nessuna subnet definita.')}</p>}
      <ul className="network-list">
        {view.subnets.map((subnet) => {
          const usage = subnetUsage(subnet, view.networkInterfaces);
          const vlan = subnet.vlanId ? view.model.vlansById.get(subnet.vlanId) : undefined;
          const details = [
            vlan ? vlanLabel(vlan) : '',
            subnet.gateway ? translate('gw {0}', [subnet.gateway]) : '',
            subnet.dhcpStart || subnet.dhcpEnd ? translate('DHCP {0}–{1}', [subnet.dhcpStart, subnet.dhcpEnd]) : '',
          ].filter(Boolean);
          return (
            <li key={subnet.id} className="network-list__item">
              <button type="button" className="network-list__row" data-role="subnet-row" onClick={() => onOpen(subnet.id)}>
                <strong>{subnet.name || translate('(senza nome)')}</strong> <span className="network-table__mono">{subnet.cidr}</span>
                <span className="network-list__meta">{details.length > 0 ? details.join(' · ') : '—'}</span>
                <span className="network-list__meta">
                  {usage
                    ? `${[
                        translatePlural(usage.members, '{n} interfaccia', '{n} interfacce'),
                        translatePlural(usage.staticUsed, '{n} statico', '{n} statici'),
                        translatePlural(usage.free, '{n} libero', '{n} liberi'),
                      ].join(' · ')} / ${usage.cidr.hostCount}`
                    : translate('CIDR non valido')}
                </span>
              </button>
              {goTo && (
                <button type="button" className="button button--link button--small" onClick={() => goTo.reveal({ type: 'subnet', id: subnet.id }, 'field')}>
                  {translate('Interfacce ›')}
                </button>
              )}
            </li>
          );
        })}
      </ul>
    </div>
  );
}
