// One zone: the working-zone toggle, its work to do, its issues and photos, its racks, its devices
// (the first 150) and the cables that reach them.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { NO_ZONE } from '../../../project/zones';
import { naturalCompare } from '../../../utils/naturalOrder';
import { TodoRow } from '../../Commissioning/cards/TodoRow';
import { AttachmentsStrip } from '../cards/AttachmentsStrip';
import { ObjectIssuesPanel } from '../cards/ObjectIssuesPanel';
import { racksOfZone, type FieldContext } from '../fieldContext';
import type { FieldNav } from '../fieldNav';
import { FieldDeviceRow } from '../FieldDeviceRow';
import { FieldButton, FieldCard, FieldEmpty, FieldList, FieldRow, FieldSection } from '../kit';
import { sharedZoneWork } from '../zoneWork';
import { cableGroupTexts, cableGroups } from './cableGroups';

export const ZONE_DEVICE_LIMIT = 150;
const ZONE_TODO_ROWS = 10;
const ZONE_CABLE_ROWS = 40;

export function FieldZone({ zoneKey, context, nav }: { zoneKey: string; context: FieldContext; nav: FieldNav }) {
  const row = context.zoneRowByKey.get(zoneKey)!;
  const [allTodo, setAllTodo] = useState(false);
  const [allCables, setAllCables] = useState(false);
  const work = useMemo(() => sharedZoneWork(context, zoneKey), [context, zoneKey]);
  const racks = row.key === NO_ZONE ? [] : racksOfZone(context.racks, row);
  const cables = useMemo(() => cableGroups(work.connections, context).sort((a, b) => naturalCompare(a.code, b.code)), [work.connections, context]);
  const active = nav.workingZone?.key === zoneKey;
  const todo = allTodo ? work.items : work.items.slice(0, ZONE_TODO_ROWS);
  const shownCables = allCables ? cables : cables.slice(0, ZONE_CABLE_ROWS);

  return (
    <div data-role="field-zone">
      <FieldCard>
        <strong>{row.label}</strong>
        {row.floor && <div>{translate('Piano: {0}', [row.floor])}</div>}
        <FieldButton tone={active ? 'ok' : 'default'} onClick={() => nav.setWorkingZone(active ? null : zoneKey)}>
          {active ? translate('✓ Zona di lavoro attiva') : translate('Usa come zona di lavoro')}
        </FieldButton>
      </FieldCard>
      <FieldSection title={translate('Da fare')} count={work.total}>
        <FieldList role="todo-list">
          {work.items.length === 0 ? (
            <FieldEmpty>{work.devices.length > 0 ? translate('Tutto completo in questa zona.') : translate('Nessun lavoro in questa zona.')}</FieldEmpty>
          ) : (
            todo.map((item) => <TodoRow key={`${item.type}:${item.id}`} item={item} onOpen={(it) => nav.push({ screen: it.type, id: it.id })} />)
          )}
        </FieldList>
        {!allTodo && work.items.length > ZONE_TODO_ROWS && <FieldButton onClick={() => setAllTodo(true)}>{translate('Mostra tutti ({0})', [work.total])}</FieldButton>}
      </FieldSection>
      {row.key !== NO_ZONE && (
        <>
          <ObjectIssuesPanel target={{ type: 'zone', id: zoneKey }} lists={context} onOpenIssue={(id) => nav.push({ screen: 'issue', id })} />
          <AttachmentsStrip parent={{ type: 'zone', id: zoneKey }} title={translate('Foto e allegati della zona')} compact />
        </>
      )}
      {racks.length > 0 && (
        <FieldSection title="Rack" count={racks.length}>
          <FieldList>
            {racks.map((rack) => (
              <FieldRow key={rack.id} title={rack.name} subtitle={`${rack.totalU}U`} onClick={() => nav.push({ screen: 'rack', id: rack.id })} />
            ))}
          </FieldList>
        </FieldSection>
      )}
      <FieldSection title={translate('Dispositivi')} count={work.devices.length}>
        <FieldList role="field-device-rows">
          {work.devices.length === 0 ? (
            <FieldEmpty>{translate('Nessun dispositivo in questa zona.')}</FieldEmpty>
          ) : (
            work.devices.slice(0, ZONE_DEVICE_LIMIT).map((d) => <FieldDeviceRow key={d.id} device={d} context={context} onOpen={(id) => nav.push({ screen: 'device', id })} />)
          )}
        </FieldList>
      </FieldSection>
      <FieldSection title={translate('Cavi')} count={cables.length}>
        <FieldList role="field-cable-rows">
          {cables.length === 0 ? (
            <FieldEmpty>{translate('Nessun cavo collegato a questa zona.')}</FieldEmpty>
          ) : (
            shownCables.map((group) => {
              const texts = cableGroupTexts(group);
              return (
                <FieldRow
                  key={group.connectionId}
                  title={texts.title}
                  subtitle={texts.ends}
                  meta={group.branches > 0 ? translatePlural(group.branches, '{n} diramazione', '{n} diramazioni') : group.signalLabel}
                  onClick={() => nav.push({ screen: 'connection', id: group.connectionId })}
                />
              );
            })
          )}
        </FieldList>
        {!allCables && cables.length > ZONE_CABLE_ROWS && (
          <FieldButton onClick={() => setAllCables(true)}>{translatePlural(cables.length, 'Mostra {n} cavo', 'Mostra tutti i {n} cavi')}</FieldButton>
        )}
      </FieldSection>
    </div>
  );
}
