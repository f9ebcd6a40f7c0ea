// The field home: the project, its stage and latest revision, the working zone, the search, the
// counter tiles, what is still to do and the way into every other view.
import { useId, useMemo } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { revisionLabel } from '../../../project/neighbours';
import { ZoneRowOptions } from '../../controls/ZoneOptions';
import { commissioningStatusCounts } from '../../Commissioning/deviceState';
import { isBlockingIssue, isIssueOpen } from '../../Commissioning/issues';
import { connectionsTouchingDevices } from '../../Commissioning/objectRefs';
import { TodoRow } from '../../Commissioning/cards/TodoRow';
import { LifecycleBadge } from '../../History/governanceUi';
import { VIEW_LABELS, type ViewId } from '../../Workspace/views';
import { racksOfZone, type FieldContext } from '../fieldContext';
import type { FieldNav } from '../fieldNav';
import { FieldList, FieldRow, FieldSection } from '../kit';
import { sharedZoneWork } from '../zoneWork';

const HOME_VIEWS: readonly ViewId[] = ['schematic', 'deviceLayout', 'rack', 'cableList', 'commissioning', 'equipmentSchedule', 'frontPanel', 'network', 'dinPanels', 'overview'];
const HOME_TODO_ROWS = 5;

/** The revision with the highest number, or null. */
export function latestRevision<T extends { id: string; [field: string]: unknown }>(revisions: ReadonlyArray<T>): T | null {
  let best: T | null = null;
  for (const r of revisions) if (typeof r.number === 'number' && (best === null || r.number > (best.number as number))) best = r;
  return best;
}

function Tile({ label, value, hint, onTap, role }: { label: string; value: string | number; hint: string; onTap: () => void; role: string }) {
  return (
    <button type="button" className="field-tile" data-role={role} onClick={onTap}>
      <span className="field-tile__label">{label}</span>
      <span className="field-tile__value">{value}</span>
      <span className="field-tile__hint">{hint}</span>
    </button>
  );
}

export function FieldHome({ context, nav }: { context: FieldContext; nav: FieldNav }) {
  const zone = nav.workingZone;
  const selectId = useId();
  const work = useMemo(() => sharedZoneWork(context, zone?.key ?? null), [context, zone]);
  const racks = useMemo(() => (zone ? racksOfZone(context.racks, zone) : context.racks), [context.racks, zone]);
  const status = useMemo(() => commissioningStatusCounts(work.devices), [work.devices]);
  const cableCount = useMemo(() => (zone ? connectionsTouchingDevices(context.connections, work.devices.map((d) => d.id)).length : context.connections.length), [zone, context.connections, work.devices]);
  const issueCounts = useMemo(() => {
    let open = 0;
    let blocking = 0;
    for (const issue of context.issues) {
      if (!isIssueOpen(issue)) continue;
      open += 1;
      if (isBlockingIssue(issue)) blocking += 1;
    }
    return { open, blocking };
  }, [context.issues]);
  const revision = latestRevision(context.revisions);
  const projectName = context.titleBlock?.projectName?.trim() ?? '';
  const netErrors = context.network.health.errors.length;

  return (
    <div className="field-home" data-role="field-home">
      <div className="field-home__project">
        <span className="field__label">{translate('Progetto')}</span>
        <strong data-role="field-project-name">{projectName || translate('Progetto senza nome')}</strong>
        <button type="button" className="field-home__history" data-role="field-open-history" onClick={() => nav.push({ screen: 'history' })}>
          <LifecycleBadge state={context.lifecycle?.state ?? 'draft'} />
          <span>{revision ? revisionLabel(revision) : translate('Nessuna revisione')}</span>
          <span>{translate('Cronologia ›')}</span>
        </button>
      </div>
      <div className="field-select">
        <label className="field__label" htmlFor={selectId}>
          {translate('Zona di lavoro')}
        </label>
        <select id={selectId} className="field__input" data-role="field-working-zone" value={zone?.key ?? ''} onChange={(e) => nav.setWorkingZone(e.target.value === '' ? null : e.target.value)}>
          <option value="">{translate('Tutte le zone')}</option>
          <ZoneRowOptions rows={context.zoneRows} floors={context.floors} />
        </select>
      </div>
      <button type="button" className="field-home__search" data-role="field-open-search" onClick={() => nav.push({ screen: 'search' })}>
        <span aria-hidden>⌕</span> {translate('Cerca dispositivo, codice, cavo, rack…')}
      </button>
      <div className="field-tiles">
        <Tile role="tile-devices" label={translate('Dispositivi')} value={work.devices.length} hint={zone ? zone.label : translate('Tutte le zone')} onTap={() => nav.push({ screen: 'devices' })} />
        <Tile role="tile-racks" label="Rack" value={racks.length} hint={translate('Uno alla volta')} onTap={() => nav.push({ screen: 'racks' })} />
        <Tile
          role="tile-cables"
          label={translate('Cavi')}
          value={cableCount}
          hint={zone ? translate('Della zona') : 'Cable Schedule'}
          onTap={() => (zone ? nav.push({ screen: 'zone', id: zone.key }) : nav.openView('cableList'))}
        />
        <Tile
          role="tile-commissioning"
          label={translate('Commissioning')}
          value={`${status.passed}/${status.total}`}
          hint={status.issue > 0 ? translate('{0} con issue', [status.issue]) : translate('Superato')}
          onTap={() => nav.openView('commissioning')}
        />
        <Tile role="tile-zones" label={translate('Zone')} value={context.zoneRows.length} hint={translate('Sfoglia per zona')} onTap={() => nav.push({ screen: 'zones' })} />
        <Tile
          role="tile-network"
          label={translate('Rete')}
          value={context.network.networkInterfaces.length}
          hint={netErrors > 0 ? translatePlural(netErrors, '{n} errore', '{n} errori') : translate('Interfacce · IP')}
          onTap={() => nav.push({ screen: 'network' })}
        />
        <Tile
          role="tile-issues"
          label="Issue"
          value={issueCounts.open}
          hint={issueCounts.blocking > 0 ? translatePlural(issueCounts.blocking, '{n} bloccante', '{n} bloccanti') : translate('Da risolvere')}
          onTap={() => nav.push({ screen: 'issues' })}
        />
      </div>
      {work.total > 0 && (
        <FieldSection title={translate('Da fare')} count={work.total}>
          <FieldList role="todo-list">
            {work.items.slice(0, HOME_TODO_ROWS).map((item) => (
              <TodoRow key={`${item.type}:${item.id}`} item={item} onOpen={(it) => nav.push({ screen: it.type, id: it.id })} />
            ))}
          </FieldList>
          {zone && (
            <button type="button" className="field-link" onClick={() => nav.push({ screen: 'zone', id: zone.key })}>
              {translate('Tutto il lavoro della zona ›')}
            </button>
          )}
        </FieldSection>
      )}
      <FieldSection title={translate('Viste di progetto')}>
        <FieldList role="field-views">
          {HOME_VIEWS.map((view) => (
            <FieldRow key={view} title={VIEW_LABELS[view]} onClick={() => nav.openView(view)} />
          ))}
        </FieldList>
      </FieldSection>
    </div>
  );
}
