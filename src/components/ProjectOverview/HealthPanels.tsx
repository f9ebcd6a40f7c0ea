// The health and integrity panels of the overview, in a fixed order; a panel appears only when it
// has something to say.
import type { ReactNode } from 'react';
import { translate, translatePlural } from '../../i18n';
import { getDeviceType } from '../../library/deviceTypes';
import { useLibraryScope } from '../../library/images/useLibraryImage';
import { acceptLibraryPortDefinition, type DivergedPort } from '../../library/restore/pageCatalogRestore';
import type { ProjectHealth } from '../../project/health';
import { useProject } from '../../project/store';
import { CatalogRestorePanel } from '../CatalogRestore/CatalogRestorePanel';
import type { HealthFinding } from '../Commissioning/health';
import { GoToLink } from './GoToLink';
import { MissingPortRepair } from './MissingPortRepair';
import { NetworkHealthPanels } from './NetworkHealthPanels';

function Panel({ kind, heading, tone = 'warn', children }: { kind: string; heading: string; tone?: 'warn' | 'error'; children: ReactNode }) {
  return (
    <section className={`overview-panel overview-panel--${tone}`} data-role="health-panel" data-panel={kind}>
      <h3 className="overview-panel__heading">{heading}</h3>
      {children}
    </section>
  );
}

function FindingList({ findings }: { findings: ReadonlyArray<HealthFinding> }) {
  return (
    <ul className="overview-panel__list">
      {findings.map((f, i) => (
        <li key={`${f.code}-${i}`}>
          {f.message} <GoToLink target={f.ref} />
        </li>
      ))}
    </ul>
  );
}

export function HealthPanels({ health, onChangeView }: { health: ProjectHealth; onChangeView: (view: string) => void }) {
  const project = useProject();
  const scope = useLibraryScope();
  const labelOf = (deviceId: string) => project.devices.find((d) => d.id === deviceId)?.label ?? deviceId;
  const { missingPorts, missingDevices, sharedPorts, incompleteKits, kitIssues, poe, devicesWithoutHeat, commissioning } = health;

  const acceptLive = (item: DivergedPort): boolean => {
    const definition = acceptLibraryPortDefinition({ scope, item });
    if (!definition) return false;
    project.acceptLivePortDefinitions(item.typeId, [item.portId], [definition]);
    return true;
  };

  return (
    <div className="overview-panels">
      {missingPorts.length > 0 && (
        <Panel kind="missing-ports" heading={translatePlural(missingPorts.length, '{n} estremità di cavo senza porta valida', '{n} estremità di cavo senza porta valida')}>
          <p className="overview-panel__text">
            {translate(
              'Il cavo conserva il dispositivo e l\'id della porta, ma quella porta non esiste nel tipo attuale del dispositivo (porta rimossa o rinominata nella libreria, personalizzazione della libreria non disponibile qui, tipo non disponibile). I cavi restano visibili ("PORTA MANCANTE"); nessuna correzione automatica — scegli tu la porta sostitutiva se serve.',
            )}
          </p>
          <ul className="overview-panel__list">
            {missingPorts.map((end) => (
              <MissingPortRepair key={`${end.connectionId}:${end.field}`} end={end} />
            ))}
          </ul>
          <button type="button" className="button button--small" onClick={() => onChangeView('cableList')}>
            {translate('Apri Cable Schedule')}
          </button>
        </Panel>
      )}
      <CatalogRestorePanel plan={health.libraryDrift} scope={scope} canEdit={project.canEdit} onAcceptLive={acceptLive} />
      {missingDevices.length > 0 && (
        <Panel kind="missing-devices" heading={translatePlural(missingDevices.length, '{n} estremità di cavo su un dispositivo inesistente', '{n} estremità di cavo su un dispositivo inesistente')}>
          <p className="overview-panel__text">{translate('Il cavo (o una sua diramazione) punta a un dispositivo che non è nel progetto — tipico di dati importati. Nessuna eliminazione automatica.')}</p>
          <ul className="overview-panel__list">
            {missingDevices.map((end) => (
              <li key={`${end.connectionId}:${end.field}`}>
                {end.code} ({end.field})
              </li>
            ))}
          </ul>
        </Panel>
      )}
      {sharedPorts.length > 0 && (
        <Panel kind="shared-ports" heading={translatePlural(sharedPorts.length, '{n} porta usata da più cavi', '{n} porte usate da più cavi')}>
          <p className="overview-panel__text">{translate('Una porta accetta un solo connettore: lo stesso ingresso risulta collegato da più estremità (comprese le diramazioni dei cavi divisi).')}</p>
          <ul className="overview-panel__list">
            {sharedPorts.map((port) => (
              <li key={`${port.deviceId}:${port.portId}`}>
                {labelOf(port.deviceId)} · {port.portId} · {port.uses.map((u) => u.code).join(', ')}
              </li>
            ))}
          </ul>
        </Panel>
      )}
      {incompleteKits.length > 0 && (
        <Panel kind="incomplete-kits" heading={translatePlural(incompleteKits.length, '{n} kit incompleto', '{n} kit incompleti')}>
          <ul className="overview-panel__list">
            {incompleteKits.map(({ kit, missingRoles }, i) => (
              <li key={`${String(kit.id)}-${i}`}>
                {getDeviceType(typeof kit.productTypeId === 'string' ? kit.productTypeId : '').name} · {translate('manca: ')}
                {missingRoles.join(', ')}
              </li>
            ))}
          </ul>
        </Panel>
      )}
      {kitIssues.length > 0 && (
        <Panel kind="kit-integrity" heading={translatePlural(kitIssues.length, '{n} problema di integrità kit', '{n} problemi di integrità kit')}>
          <ul className="overview-panel__list">
            {kitIssues.map((issue, i) => (
              <li key={i}>
                {issue.type} · {'kit '}
                {issue.kitInstanceId ?? '—'}
                {typeof issue.deviceId === 'string' && <> · {translate('dispositivo {0}', [issue.deviceId])}</>}
              </li>
            ))}
          </ul>
        </Panel>
      )}
      {poe.warnings.length > 0 && (
        <Panel kind="poe" heading={translatePlural(poe.warnings.length, '{n} avviso PoE', '{n} avvisi PoE')}>
          <ul className="overview-panel__list">
            {poe.warnings.map((w, i) => (
              <li key={i}>
                {w.code} · {labelOf(w.deviceId)}
                {w.code === 'POE_BUDGET_EXCEEDED' && ` (${w.allocatedWatts} W / ${w.budgetWatts} W)`}
              </li>
            ))}
          </ul>
        </Panel>
      )}
      {devicesWithoutHeat > 0 && (
        <p className="overview-line" data-role="heat-line">
          {translatePlural(devicesWithoutHeat, '{n} dispositivo senza dato termico (né Watt max né assorbimento PoE)', '{n} dispositivi senza dato termico (né Watt max né assorbimento PoE)')}
        </p>
      )}
      {commissioning.errors.length > 0 && (
        <Panel kind="commissioning-errors" tone="error" heading={translatePlural(commissioning.errors.length, '{n} incongruenza di commissioning', '{n} incongruenze di commissioning')}>
          <FindingList findings={commissioning.errors} />
          <button type="button" className="button button--small" onClick={() => onChangeView('commissioning')}>
            {translate('Apri Commissioning')}
          </button>
        </Panel>
      )}
      {commissioning.warnings.length > 0 && (
        <Panel kind="commissioning-warnings" heading={translatePlural(commissioning.warnings.length, '{n} avviso di commissioning', '{n} avvisi di commissioning')}>
          <FindingList findings={commissioning.warnings} />
        </Panel>
      )}
      {commissioning.info.map((f, i) => (
        <p key={`${f.code}-${i}`} className="overview-line" data-role="commissioning-info">
          {f.message}
        </p>
      ))}
      <NetworkHealthPanels onChangeView={onChangeView} />
    </div>
  );
}
