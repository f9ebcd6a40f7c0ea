// One cable on site: what it is, its work and tests, its issues, both ends of every run, and the
// next thing to do.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import type { CableScheduleEnd, CableScheduleRow } from '../../CableList/cableRows';
import { CableCommissioning } from '../../Commissioning/cards/CableCommissioning';
import { CableTestHistory } from '../cards/CableTestHistory';
import { NextWork } from '../cards/NextWork';
import { ObjectIssuesPanel } from '../cards/ObjectIssuesPanel';
import type { FieldContext } from '../fieldContext';
import { routeOfRef, type FieldNav } from '../fieldNav';
import { FieldButton, FieldCard, FieldSection, KeyValueLine, LinkButton, StatusChip, statusTone } from '../kit';
import { sharedZoneWork } from '../zoneWork';

function EndCard({ title, end, context, nav, children }: { title: string; end: CableScheduleEnd; context: FieldContext; nav: FieldNav; children?: React.ReactNode }) {
  const exists = end.device !== null && context.deviceById.has(end.device.id);
  return (
    <FieldCard className="field-end">
      <div className="field-end__title">{title}</div>
      {exists ? (
        <LinkButton label={translate('Apri dispositivo {0}', [end.deviceLabel])} onClick={() => nav.push({ screen: 'device', id: end.device!.id })}>
          {end.deviceLabel}
        </LinkButton>
      ) : (
        <span className="field-missing">{end.deviceLabel || translate('(dispositivo eliminato)')}</span>
      )}
      {end.uniqueCode && <div className="field-mono">{end.uniqueCode}</div>}
      <KeyValueLine label={translate('Porta')} value={end.portLabel} />
      <KeyValueLine label={translate('Zona')} value={end.zone} />
      {end.rackName && <KeyValueLine label="Rack" value={end.rackName} />}
      {children}
    </FieldCard>
  );
}

function CableCard({ rows, code, spare }: { rows: CableScheduleRow[]; code: string; spare: boolean }) {
  const main = rows[0];
  const branches = rows.length - 1;
  return (
    <FieldCard>
      <div className="field-cable__code field-mono" data-role="field-cable-code">
        {code || translate('(senza codice)')}
      </div>
      {main && (
        <>
          <div className="field-cable__signal">
            <span className="field-port__dot" style={{ background: main.signalColor }} aria-hidden />
            {main.signalLabel}
            {main.connector && ` · ${main.connector}`}
          </div>
          <KeyValueLine label={translate('Percorso')} value={main.distanceLabel} />
          {main.physicalCableTypeLabel && <KeyValueLine label={translate('Tipo cavo')} value={main.physicalCableTypeLabel} />}
          {main.lengthMeters !== null && <KeyValueLine label={translate('Lunghezza')} value={`${main.lengthMeters} m`} />}
          {main.route && <KeyValueLine label={translate('Tratta')} value={main.route} />}
          {branches > 0 && <KeyValueLine label={translate('Destinazioni')} value={translatePlural(branches, '{0} ({n} diramazione)', '{0} ({n} diramazioni)', [rows.length])} />}
        </>
      )}
      {spare && <KeyValueLine label={translate('Tipo')} value={translate('Cavo spare (tra zone)')} />}
    </FieldCard>
  );
}

export function FieldConnection({ connectionId, context, nav }: { connectionId: string; context: FieldContext; nav: FieldNav }) {
  const connection = context.connectionById.get(connectionId)!;
  const rows = context.rowsByConnection.get(connectionId) ?? [];
  const [formOpen, setFormOpen] = useState(false);
  const work = useMemo(() => sharedZoneWork(context, nav.workingZone?.key ?? null), [context, nav.workingZone]);
  const code = typeof connection.code === 'string' ? connection.code : '';

  return (
    <div data-role="field-connection">
      <CableCard rows={rows} code={code} spare={!!connection.spare} />
      <FieldSection title={translate('Lavorazione')}>
        <CableCommissioning connection={connection} onRecordTest={() => setFormOpen(true)} onOpenRef={(ref) => nav.push(routeOfRef(ref))} />
      </FieldSection>
      <CableTestHistory connection={connection} formOpen={formOpen} setFormOpen={setFormOpen} />
      <ObjectIssuesPanel target={{ type: 'connection', id: connectionId }} lists={context} onOpenIssue={(id) => nav.push({ screen: 'issue', id })} />
      {rows.length > 0 && (
        <FieldSection title={translate('Origine')}>
          <EndCard title={translate('Da')} end={rows[0].from} context={context} nav={nav} />
        </FieldSection>
      )}
      {rows.length > 0 && (
        <FieldSection title={rows.length > 1 ? translate('Destinazioni') : translate('Destinazione')} count={rows.length > 1 ? rows.length : undefined}>
          {rows.map((row, i) => (
            <EndCard key={row.id} title={i === 0 ? translate('A (principale)') : translate('Diramazione {0}', [i])} end={row.to} context={context} nav={nav}>
              {i > 0 && (
                <div className="field-kv">
                  <span className="field-kv__label">{translate('Stato posa diramazione')}</span>
                  <StatusChip tone={statusTone(row.effectiveStatus)} label={row.effectiveStatusLabel} />
                </div>
              )}
            </EndCard>
          ))}
        </FieldSection>
      )}
      <div className="field-actions">
        <FieldButton onClick={() => nav.showInCableSchedule(connectionId)}>{translate('Apri in Cable Schedule')}</FieldButton>
        <FieldButton onClick={() => nav.showInSchematic({ type: 'connection', id: connectionId })}>{translate('Mostra in System Schematic')}</FieldButton>
      </div>
      <NextWork work={work} inZone={nav.workingZone !== null} current={{ type: 'connection', id: connectionId }} onGo={(item) => nav.replace({ screen: item.type, id: item.id })} />
    </div>
  );
}
