// One rack at a time: step to the previous or next rack of the sequence (replacing the screen, so
// "back" skips the racks seen), its read-only drawing, a selected accessory's contents, its
// occupants, issues and photos.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { getRackAccessoryType } from '../../../library/accessories/rackAccessoryTypes';
import { rackOccupants } from '../../../project/rackRules';
import type { RackAccessory } from '../../../project/records';
import { RackElevation, type RackSelection } from '../../Rack/RackElevation';
import { RackElevationDrawing } from '../../Rack/RackElevationDrawing';
import { rackLabelModeOf, type RackLabelMode } from '../../Rack/rackLabels';
import { useViewTypography } from '../../Typography/TypographyPanel';
import { AttachmentsStrip } from '../cards/AttachmentsStrip';
import { ObjectIssuesPanel } from '../cards/ObjectIssuesPanel';
import { zoneRowOfRack, type FieldContext } from '../fieldContext';
import type { FieldNav } from '../fieldNav';
import { FieldButton, FieldEmpty, FieldList, FieldRow, FieldSection, FieldSelect, SegmentedControl } from '../kit';
import { unitsText } from '../rackPosition';
import { rackSequence } from '../rackSequence';

type RackView = 'schema' | 'cad';

const accessoryTitle = (a: RackAccessory): string => a.label || getRackAccessoryType(a.typeId)?.name || translate('Accessorio');
const never = () => false;
const noop = () => {};

export function FieldRack({ rackId, context, nav }: { rackId: string; context: FieldContext; nav: FieldNav }) {
  const rack = context.rackById.get(rackId)!;
  const typography = useViewTypography('rack');
  const [view, setView] = useState<RackView>('schema');
  const [labelMode, setLabelMode] = useState<RackLabelMode>(rackLabelModeOf(context.titleBlock?.rackLabelMode));
  const [selectedAccessory, setSelectedAccessory] = useState<string | null>(null);
  const sequence = useMemo(() => rackSequence(rackId, context.racks, nav.workingZone, context.zones, context.floors), [rackId, context.racks, nav.workingZone, context.zones, context.floors]);
  const index = sequence.findIndex((r) => r.id === rackId);
  const zone = zoneRowOfRack(rack, context.zoneRows);
  const zoneText = zone?.label ?? rack.zone;
  const devices = useMemo(() => context.devices.filter((d) => d.rackId === rackId), [context.devices, rackId]);
  const accessories = useMemo(() => context.rackAccessories.filter((a) => a.rackId === rackId), [context.rackAccessories, rackId]);
  const occupants = useMemo(
    () => rackOccupants(devices, accessories, rackId).sort((a, b) => (a.rackPosition ?? Infinity) - (b.rackPosition ?? Infinity)),
    [devices, accessories, rackId],
  );
  const accessory = selectedAccessory ? (accessories.find((a) => a.id === selectedAccessory) ?? null) : null;
  const move = (to: number) => sequence[to] && nav.replace({ screen: 'rack', id: sequence[to].id });
  const select = (selection: RackSelection) => {
    if (!selection) return;
    if (selection.kind === 'device') nav.push({ screen: 'device', id: selection.id });
    else setSelectedAccessory(selection.id);
  };
  const openDevice = (id: string) => nav.push({ screen: 'device', id });

  return (
    <div data-role="field-rack">
      <div className="field-rack__nav">
        <FieldButton label={translate('Rack precedente')} disabled={index <= 0} onClick={() => move(index - 1)}>
          ‹
        </FieldButton>
        <FieldSelect
          label={translate('Scegli rack')}
          value={rackId}
          options={sequence.map((r) => {
            const z = zoneRowOfRack(r, context.zoneRows)?.label ?? r.zone;
            return { value: r.id, label: z ? `${r.name} · ${z}` : r.name };
          })}
          onChange={(id) => nav.replace({ screen: 'rack', id })}
        />
        <FieldButton label={translate('Rack successivo')} disabled={index < 0 || index >= sequence.length - 1} onClick={() => move(index + 1)}>
          ›
        </FieldButton>
      </div>
      <p className="commissioning-note" data-role="field-rack-line">
        {`${index + 1} ${translate('di')} ${sequence.length} · ${rack.totalU}U${zoneText ? ` · ${zoneText}` : ''}`}
      </p>
      <div className="field-rack__options">
        <SegmentedControl
          label={translate('Vista rack')}
          options={[
            { value: 'schema' as const, label: translate('Schema') },
            { value: 'cad' as const, label: 'CAD' },
          ]}
          value={view}
          onChange={setView}
        />
        {view === 'schema' && (
          <SegmentedControl
            label={translate('Etichette')}
            options={[
              { value: 'name' as const, label: translate('Nome') },
              { value: 'code' as const, label: '# Codice' },
            ]}
            value={labelMode}
            onChange={setLabelMode}
          />
        )}
      </div>
      <div className="field-rack__drawing" data-role="field-rack-drawing">
        {view === 'schema' ? (
          <RackElevation
            rack={rack}
            devices={devices}
            accessories={accessories}
            onDropAt={noop}
            onSelect={select}
            selected={accessory ? { kind: 'accessory', id: accessory.id } : null}
            labelMode={labelMode}
            isTapArmed={never}
            onTapPlace={noop}
            typography={typography}
            canDrag={false}
          />
        ) : (
          <RackElevationDrawing rack={rack} devices={devices} accessories={accessories} onSelect={select} selected={accessory ? { kind: 'accessory', id: accessory.id } : null} />
        )}
      </div>
      {accessory && (
        <FieldSection title={accessoryTitle(accessory)}>
          <FieldList>
            {devices.filter((d) => d.containerId === accessory.id).length === 0 ? (
              <FieldEmpty>{translate('Nessun dispositivo contenuto.')}</FieldEmpty>
            ) : (
              devices.filter((d) => d.containerId === accessory.id).map((d) => <FieldRow key={d.id} title={d.label} subtitle={d.uniqueCode} onClick={() => openDevice(d.id)} />)
            )}
          </FieldList>
        </FieldSection>
      )}
      <FieldSection title={translate('Occupanti')} count={occupants.length}>
        <FieldList role="field-rack-occupants">
          {occupants.length === 0 ? (
            <FieldEmpty>{translate('Rack vuoto.')}</FieldEmpty>
          ) : (
            occupants.map((o) => {
              const first = o.rackPosition;
              const where = first === null ? '' : unitsText({ first, last: first + Math.max(1, Math.ceil(o.ru)) - 1 });
              if (o.kind === 'device') {
                const device = devices.find((d) => d.id === o.id)!;
                const type = getEffectiveDeviceTypeCached(device);
                return (
                  <FieldRow
                    key={o.id}
                    title={[where, device.label].filter(Boolean).join(' · ')}
                    subtitle={[device.uniqueCode, type.unresolved ? translate('Tipo mancante') : type.name].filter(Boolean).join(' · ')}
                    onClick={() => openDevice(o.id)}
                  />
                );
              }
              const a = accessories.find((x) => x.id === o.id)!;
              const held = devices.filter((d) => d.containerId === a.id).length;
              return (
                <FieldRow
                  key={o.id}
                  title={[where, accessoryTitle(a)].filter(Boolean).join(' · ')}
                  subtitle={held > 0 ? translatePlural(held, 'Contiene {n} dispositivo', 'Contiene {n} dispositivi') : translate('Accessorio')}
                  onClick={() => setSelectedAccessory(a.id)}
                />
              );
            })
          )}
        </FieldList>
      </FieldSection>
      <ObjectIssuesPanel target={{ type: 'rack', id: rackId }} extraLink={zone ? { type: 'zone', id: zone.key } : null} lists={context} onOpenIssue={(id) => nav.push({ screen: 'issue', id })} />
      <AttachmentsStrip parent={{ type: 'rack', id: rackId }} />
      <FieldButton onClick={() => nav.reveal({ type: 'rack', id: rackId }, 'rack')}>{translate('Apri Rack Layout')}</FieldButton>
    </div>
  );
}
