// The VLANs of the project, in number order, with their subnets and the switch ports using them.
import { translate, translatePlural } from '../../i18n';
import { upsertVlan } from '../../project/catalogue/stores';
import { isValidVlanId } from '../../project/network/ipv4';
import { vlanUsage } from '../../project/network/networkModel';
import { useProject } from '../../project/store';
import { randomUuid } from '../../utils/randomIds';
import type { NetworkView } from './networkView';
import { nextVlanColor, nextVlanNumber } from './newVlan';

export function VlansTab({ view, onOpen }: { view: NetworkView; onOpen: (vlanId: string) => void }) {
  const project = useProject();
  const number = nextVlanNumber(view.vlans);
  const add = () => {
    if (number === null) return;
    const id = `vlan-${randomUuid()}`;
    upsertVlan(id, { number, name: translate('VLAN {0}', [number]), color: nextVlanColor(view.vlans), description: '', notes: '' });
    onOpen(id);
  };
  const vlans = [...view.vlans].sort((a, b) => a.number - b.number);
  return (
    <div data-role="vlans">
      {project.canEdit && (
        <button type="button" className="button button--small" data-role="add-vlan" disabled={number === null} onClick={add}>
          {translate('+ Nuova VLAN')}
        </button>
      )}
      {vlans.length === 0 && <p className="network-empty">{translate('Nessuna VLAN definita.')}</p>}
      <ul className="network-list">
        {vlans.map((vlan) => {
          const usage = vlanUsage(vlan.id, view);
          const subnets = usage.subnets.map((s) => `${s.name} ${s.cidr}`.trim()).join(', ') || '—';
          return (
            <li key={vlan.id}>
              <button type="button" className="network-list__row" data-role="vlan-row" onClick={() => onOpen(vlan.id)}>
                <span className="network-swatch" style={{ background: vlan.color || '#64748b' }} aria-hidden />
                <strong>
                  {translate('VLAN')} {vlan.number} · {vlan.name}
                </strong>
                {!isValidVlanId(vlan.number) && <span className="network-status--bad"> {translate('ID non valido')}</span>}
                <span className="network-list__meta">{vlan.description}</span>
                <span className="network-list__meta">{subnets}</span>
                <span className="network-list__meta">{translatePlural(usage.switchPorts.length, '{n} porta', '{n} porte')}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
