// One device on site: what it is, its commissioning card, issues and photos, its network, field
// data, where it sits, its ports and cables, and the next thing to do.
import { useMemo } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { networkPortsOf } from '../../../project/network/records';
import { deviceRackUnits } from '../../../project/rackRules';
import { deviceZoneKey, NO_ZONE } from '../../../project/zones';
import { naturalCompare } from '../../../utils/naturalOrder';
import { CableStateChip } from '../../Commissioning/cards/CableCommissioning';
import { DeviceCommissioning } from '../../Commissioning/cards/DeviceCommissioning';
import { AttachmentsStrip } from '../cards/AttachmentsStrip';
import { DeviceFieldData } from '../cards/DeviceFieldData';
import { NextWork } from '../cards/NextWork';
import { ObjectIssuesPanel } from '../cards/ObjectIssuesPanel';
import type { FieldContext } from '../fieldContext';
import { routeOfRef, type FieldNav } from '../fieldNav';
import { cablesOfDevice } from '../objectIndex';
import { deviceZoneLabel } from '../FieldDeviceRow';
import { FieldButton, FieldCard, FieldEmpty, FieldList, FieldRow, FieldSection, KeyValueLine, LinkButton } from '../kit';
import { rackPosition, rackPositionText } from '../rackPosition';
import { sharedZoneWork } from '../zoneWork';
import { cableGroups, cableGroupTexts } from './cableGroups';
import { DevicePorts } from './DevicePorts';
import { FieldDeviceNetwork } from './FieldNetwork';

const isPlaced = (d: { layoutX: number | null; layoutY: number | null }) => typeof d.layoutX === 'number' && typeof d.layoutY === 'number';

export function FieldDevice({ deviceId, context, nav }: { deviceId: string; context: FieldContext; nav: FieldNav }) {
  const device = context.deviceById.get(deviceId)!;
  const type = getEffectiveDeviceTypeCached(device);
  const unresolved = !!type.unresolved;
  const zoneKey = deviceZoneKey(device);
  const zoneRow = zoneKey !== NO_ZONE ? (context.zoneRowByKey.get(zoneKey) ?? null) : null;
  const position = rackPosition(device, deviceRackUnits(device).ru, (id) => context.rackById.has(id), (id) => context.accessoryById.get(id));
  const cables = useMemo(() => cableGroups(cablesOfDevice(context.connections, deviceId), context).sort((a, b) => naturalCompare(a.code, b.code)), [context, deviceId]);
  const work = useMemo(() => sharedZoneWork(context, nav.workingZone?.key ?? null), [context, nav.workingZone]);
  const hasNetwork = networkPortsOf(device).length > 0 || (context.network.model.interfacesByDevice.get(deviceId)?.length ?? 0) > 0;

  return (
    <div data-role="field-device">
      <FieldCard>
        <strong className="field-object__title">{device.label}</strong>
        {device.uniqueCode && <div className="field-mono">{device.uniqueCode}</div>}
        {unresolved && <p className="commissioning-note">{translate('Tipo dispositivo non trovato in questo browser: porte e dimensioni non disponibili.')}</p>}
        <KeyValueLine label={translate('Tipo')} value={unresolved ? translate('Sconosciuto') : type.name} />
        {type.manufacturer && <KeyValueLine label={translate('Produttore')} value={type.manufacturer} />}
        {type.model && <KeyValueLine label={translate('Modello')} value={type.model} />}
        {!unresolved && type.partNumber && <KeyValueLine label="Part number" value={type.partNumber} />}
        {device.kitRole && <KeyValueLine label="Kit" value={device.kitRole} />}
      </FieldCard>
      <FieldSection title={translate('Commissioning')}>
        <DeviceCommissioning device={device} onOpenRef={(ref) => nav.push(routeOfRef(ref))} />
      </FieldSection>
      <ObjectIssuesPanel target={{ type: 'device', id: deviceId }} extraLink={zoneRow ? { type: 'zone', id: zoneRow.key } : null} lists={context} onOpenIssue={(id) => nav.push({ screen: 'issue', id })} />
      <AttachmentsStrip parent={{ type: 'device', id: deviceId }} />
      {hasNetwork && <FieldDeviceNetwork device={device} context={context} nav={nav} />}
      <FieldSection title={translate('Dati di campo')}>
        <DeviceFieldData device={device} />
      </FieldSection>
      <FieldSection title={translate('Posizionamento')}>
        <FieldCard>
          <KeyValueLine
            label={translate('Zona')}
            value={zoneRow ? <LinkButton onClick={() => nav.push({ screen: 'zone', id: zoneRow.key })}>{zoneRow.label}</LinkButton> : deviceZoneLabel(device, context.zones)}
          />
          <KeyValueLine
            label="Rack"
            value={
              position ? (
                <LinkButton onClick={() => nav.push({ screen: 'rack', id: position.rackId })}>{rackPositionText(position, context.rackById.get(position.rackId)?.name ?? '')}</LinkButton>
              ) : (
                translate('Non in rack')
              )
            }
          />
          <KeyValueLine label={translate('Planimetria')} value={isPlaced(device) ? translate('Posizionato') : translate('Non posizionato')} />
          <div className="field-actions">
            <FieldButton onClick={() => nav.showInSchematic({ type: 'device', id: deviceId })}>{translate('Mostra in System Schematic')}</FieldButton>
            {isPlaced(device) && <FieldButton onClick={() => nav.reveal({ type: 'device', id: deviceId }, 'deviceLayout')}>{translate('Apri Device Layout')}</FieldButton>}
          </div>
        </FieldCard>
      </FieldSection>
      <DevicePorts device={device} context={context} nav={nav} />
      <FieldSection title={translate('Cavi')} count={cables.length}>
        <FieldList role="field-cable-rows">
          {cables.length === 0 ? (
            <FieldEmpty>{translate('Nessun cavo collegato.')}</FieldEmpty>
          ) : (
            cables.map((group) => {
              const texts = cableGroupTexts(group);
              const meta = [group.signalLabel, group.branches > 0 ? translatePlural(group.branches, '{n} diramazione', '{n} diramazioni') : ''].filter(Boolean).join(' · ');
              return (
                <FieldRow
                  key={group.connectionId}
                  title={texts.title}
                  subtitle={texts.ends}
                  meta={meta}
                  trailing={<CableStateChip connection={group.connection} />}
                  onClick={() => nav.push({ screen: 'connection', id: group.connectionId })}
                />
              );
            })
          )}
        </FieldList>
      </FieldSection>
      <NextWork work={work} inZone={nav.workingZone !== null} current={{ type: 'device', id: deviceId }} onGo={(item) => nav.replace({ screen: item.type, id: item.id })} />
    </div>
  );
}
