// The power summary of one rack: total power, heat with its known share, the mains outlets its
// devices need against its power strips, and the PoE budget of each switch mounted in it.
import { translate, translatePlural } from '../../i18n';
import type { Rack } from '../../project/catalogue/stores';
import { rackHeatLoad, rackOutletNeeds, rackPoeBudgets, rackPowerTotals, round2 } from '../../project/power';
import type { Connection, Device, RackAccessory } from '../../project/records';
import './rackStats.css';

export interface RackStatsProps {
  rack: Pick<Rack, 'id' | 'outletsPerStrip'>;
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  accessories: ReadonlyArray<RackAccessory>;
}

export function RackStats({ rack, devices, connections, accessories }: RackStatsProps) {
  const power = rackPowerTotals(devices, rack.id);
  const heat = rackHeatLoad(devices, rack.id);
  const outlets = rackOutletNeeds(devices, connections, rack.id, rack.outletsPerStrip ?? 8, accessories);
  const budgets = rackPoeBudgets(devices, connections, rack.id);
  return (
    <dl className="rack-stats" data-role="rack-stats">
      <div>
        <dt>{translate('Potenza totale')}</dt>
        <dd data-stat="power">{round2(power.totalWatts)} W</dd>
      </div>
      <div>
        <dt>{translate('Carico termico')}</dt>
        <dd data-stat="heat" title={translate('{0} W noti', [round2(heat.knownWatts)])}>
          {translate('{0} BTU/h', [Math.round(heat.knownBtuPerHour)])}
        </dd>
      </div>
      {heat.unknownDeviceCount > 0 && (
        <p className="rack-stats__note" data-stat="unknown-heat">
          {translatePlural(heat.unknownDeviceCount, '{n} dispositivo senza dato termico', '{n} dispositivi senza dato termico')}
        </p>
      )}
      <div>
        <dt title={translate('Dispositivi alimentati da cavo elettrico proprio, esclusi quelli alimentati via PoE da uno switch di questo rack')}>{translate('Prese necessarie')}</dt>
        <dd data-stat="outlets">{outlets.outletCount}</dd>
      </div>
      {outlets.capacity !== null ? (
        <div>
          <dt>{translatePlural(outlets.capacity, 'Ciabatte ({0}) — {n} presa', 'Ciabatte ({0}) — {n} prese', [outlets.stripCount])}</dt>
          <dd data-stat="strips" className={outlets.shortfall ? 'rack-stats__over' : undefined}>
            {outlets.shortfall ? translate('mancano {0}', [outlets.shortfall]) : translate('OK')}
          </dd>
        </div>
      ) : (
        <div>
          <dt>{translate('Ciabatte ({0}p, stima)', [outlets.outletsPerStrip ?? 8])}</dt>
          <dd data-stat="strips">{outlets.stripCount}</dd>
        </div>
      )}
      {budgets.map((budget) => (
        <div key={budget.deviceId} className={budget.overBudget ? 'rack-stats__over' : undefined} data-stat="poe">
          <dt title={translate('Budget PoE — {0}', [budget.label])}>{translate('PoE {0}', [budget.label])}</dt>
          <dd>
            {round2(budget.usedWatts)}/{round2(budget.supplyWatts)} W
          </dd>
        </div>
      ))}
    </dl>
  );
}
