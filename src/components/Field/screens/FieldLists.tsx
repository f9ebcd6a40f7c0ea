// The list screens of the field view: zones, devices, racks and issues, each narrowed to the
// working zone where it has one.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { NO_ZONE } from '../../../project/zones';
import { IssueList } from '../../Commissioning/issues/IssueList';
import { zoneObjectKeys } from '../../Commissioning/objectRefs';
import type { ObjectRef } from '../../Commissioning/types';
import { racksOfZone, zoneRowOfRack, type FieldContext } from '../fieldContext';
import type { FieldNav } from '../fieldNav';
import { FieldDeviceRow } from '../FieldDeviceRow';
import { FieldButton, FieldEmpty, FieldList, FieldRow, FieldSearchBox } from '../kit';

export const FIELD_DEVICES_PAGE_SIZE = 150;

interface ScreenProps {
  context: FieldContext;
  nav: FieldNav;
}

const includes = (needle: string, ...texts: unknown[]) => texts.some((t) => typeof t === 'string' && t.toLowerCase().includes(needle));

export function FieldZones({ context, nav }: ScreenProps) {
  const [query, setQuery] = useState('');
  const needle = query.trim().toLowerCase();
  const rows = context.zoneRows.filter((row) => needle === '' || includes(needle, row.label, row.floor));
  return (
    <div data-role="field-zones">
      <FieldSearchBox value={query} onChange={setQuery} placeholder={translate('Cerca zona o piano…')} />
      <FieldList>
        {rows.length === 0 ? (
          <FieldEmpty>{context.zoneRows.length === 0 ? translate('Il progetto non ha zone.') : translate('Nessuna zona corrisponde.')}</FieldEmpty>
        ) : (
          rows.map((row) => {
            const devices = context.devicesByZone.get(row.key)?.length ?? 0;
            const racks = row.key === NO_ZONE ? 0 : racksOfZone(context.racks, row).length;
            const meta = translatePlural(devices, '{n} dispositivo', '{n} dispositivi') + (racks > 0 ? ` ${translatePlural(racks, '· {n} rack', '· {n} rack')}` : '');
            return <FieldRow key={row.key} title={row.label} subtitle={row.floor ?? undefined} meta={meta} onClick={() => nav.push({ screen: 'zone', id: row.key })} />;
          })
        )}
      </FieldList>
    </div>
  );
}

export function FieldDevices({ context, nav }: ScreenProps) {
  const [query, setQuery] = useState('');
  const [shown, setShown] = useState(FIELD_DEVICES_PAGE_SIZE);
  const zone = nav.workingZone;
  const inZone = useMemo(() => (zone ? (context.devicesByZone.get(zone.key) ?? []) : context.devices), [zone, context.devicesByZone, context.devices]);
  const needle = query.trim().toLowerCase();
  const matching = useMemo(
    () =>
      needle === ''
        ? inZone
        : inZone.filter((d) => {
            const type = getEffectiveDeviceTypeCached(d);
            return includes(needle, d.label, d.uniqueCode, type.name, type.partNumber, type.model);
          }),
    [inZone, needle],
  );
  const open = (id: string) => nav.push({ screen: 'device', id });
  return (
    <div data-role="field-devices">
      <FieldSearchBox
        value={query}
        onChange={(text) => {
          setQuery(text);
          setShown(FIELD_DEVICES_PAGE_SIZE);
        }}
        placeholder={translate('Nome, codice univoco, modello…')}
      />
      <button type="button" className="field-link" onClick={() => nav.push({ screen: 'zones' })}>
        {translate('Zona: {0} · cambia', [zone ? zone.label : translate('Tutte le zone')])}
      </button>
      <FieldList role="field-device-rows">
        {matching.length === 0 ? (
          <FieldEmpty>{inZone.length === 0 ? translate('Nessun dispositivo in questa zona.') : translate('Nessun dispositivo corrisponde alla ricerca.')}</FieldEmpty>
        ) : (
          matching.slice(0, shown).map((d) => <FieldDeviceRow key={d.id} device={d} context={context} onOpen={open} />)
        )}
      </FieldList>
      {matching.length > shown && (
        <FieldButton onClick={() => setShown((n) => n + FIELD_DEVICES_PAGE_SIZE)}>{translate('Mostra altri ({0})', [matching.length - shown])}</FieldButton>
      )}
    </div>
  );
}

export function FieldRacks({ context, nav }: ScreenProps) {
  const zone = nav.workingZone;
  const racks = zone ? racksOfZone(context.racks, zone) : context.racks;
  const counts = useMemo(() => {
    const map = new Map<string, number>();
    for (const d of context.devices) if (d.rackId) map.set(d.rackId, (map.get(d.rackId) ?? 0) + 1);
    return map;
  }, [context.devices]);
  return (
    <div data-role="field-racks">
      <p className="commissioning-note">{translate('Zona: {0}', [zone ? zone.label : translate('Tutte le zone')])}</p>
      <FieldList>
        {racks.length === 0 ? (
          <FieldEmpty>{context.racks.length === 0 ? translate('Il progetto non ha rack.') : translate('Nessun rack in questa zona.')}</FieldEmpty>
        ) : (
          racks.map((rack) => (
            <FieldRow
              key={rack.id}
              title={rack.name}
              subtitle={zoneRowOfRack(rack, context.zoneRows)?.label ?? (rack.zone || translate('Nessuna zona'))}
              meta={translatePlural(counts.get(rack.id) ?? 0, '{0}U · {n} dispositivo', '{0}U · {n} dispositivi', [rack.totalU])}
              onClick={() => nav.push({ screen: 'rack', id: rack.id })}
            />
          ))
        )}
      </FieldList>
    </div>
  );
}

export function FieldIssues({ context, nav }: ScreenProps) {
  const zone = nav.workingZone;
  const keys = useMemo(() => {
    if (!zone) return null;
    return zoneObjectKeys(zone.key, { zoneDevices: context.devicesByZone.get(zone.key) ?? [], zoneRacks: racksOfZone(context.racks, zone), connections: context.connections });
  }, [zone, context.devicesByZone, context.racks, context.connections]);
  const links: ObjectRef[] = zone && zone.key !== NO_ZONE ? [{ type: 'zone', id: zone.key }] : [];
  return (
    <IssueList
      context={context}
      onOpenIssue={(id) => nav.push({ screen: 'issue', id })}
      zoneKeys={keys}
      zoneLabel={zone?.label ?? ''}
      newIssueLinks={links}
    />
  );
}
