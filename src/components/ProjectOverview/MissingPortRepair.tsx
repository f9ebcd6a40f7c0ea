// One cable end whose port is gone: what it was connected to, and a reconnection to a free port
// that happens only after the user confirms it is the same physical connector.
import { useState } from 'react';
import { translate } from '../../i18n';
import type { DescribedMissingPortEnd, PortCandidate } from '../../project/portUsage';
import { sortPorts } from '../../project/zones';
import { useProject } from '../../project/store';
import { useConfirm } from '../confirm/ConfirmProvider';
import { GoToLink } from './GoToLink';

function statusText(end: DescribedMissingPortEnd): string {
  switch (end.status) {
    case 'historical': {
      const label = end.historical?.label || end.missingPortId || '';
      const type = end.historical?.type ? ` (${end.historical.type})` : '';
      return translate('era collegato a {0}{1} — porta non più presente nel tipo attuale', [label, type]);
    }
    case 'unknown':
      return translate('porta con id {0} non presente nel tipo attuale — nome originale non registrato nel progetto', [end.missingPortId ?? '']);
    default:
      return translate('tipo dispositivo non disponibile in questa libreria — le porte non sono verificabili (non è una porta persa)');
  }
}

const asPorts = (list: PortCandidate[]) => sortPorts(list.map((c) => ({ ...c, side: '', offset: 0 }))) as unknown as PortCandidate[];

export function MissingPortRepair({ end }: { end: DescribedMissingPortEnd }) {
  const project = useProject();
  const confirm = useConfirm();
  const [chosen, setChosen] = useState('');
  const [error, setError] = useState<string | null>(null);
  const suggested = asPorts(end.candidates.filter((c) => c.suggested));
  const others = asPorts(end.candidates.filter((c) => !c.suggested));
  const repairable = end.status !== 'type-unavailable' && end.candidates.length > 0 && end.missingPortId !== null;
  const option = (c: PortCandidate) => (
    <option key={c.id} value={c.id}>
      {`${c.label} (${c.type})`}
    </option>
  );

  async function reconnect() {
    const port = end.candidates.find((c) => c.id === chosen);
    if (!port || end.missingPortId === null) return;
    const from = end.historical?.label ? translate('{0} (id {1})', [end.historical.label, end.missingPortId]) : translate('id {0}', [end.missingPortId]);
    const question = translate('Ricollegare {0} su {1} dalla porta {2} alla porta {3} ({4})? Verifica che sia lo stesso connettore fisico. Annullabile con Annulla.', [end.code, end.deviceName, from, port.label, port.type]);
    if ((await confirm(question, { confirmLabel: translate('Ricollega'), cancelLabel: translate('Annulla') })) !== true) return;
    // The port may have been taken, or editing withdrawn, while the dialog was open: say so here.
    if (!project.canEdit || project.isPortOccupied(end.deviceId, port.id)) {
      setError(project.canEdit ? translate('La porta {0} è stata occupata nel frattempo: nessuna modifica.', [port.label]) : translate('Non hai i permessi per modificare il progetto: nessuna modifica.'));
      return;
    }
    const before = project.readChangeVersion();
    project.dispatch({ type: 'REMAP_PORT_ENDPOINTS', deviceIds: [end.deviceId], oldPortId: end.missingPortId, newPortId: port.id });
    if (project.readChangeVersion() === before) setError(translate('Ricollegamento non riuscito: nessuna modifica.'));
    else setError(null);
  }

  return (
    <li className="overview-repair" data-role="repair-row" data-connection-id={end.connectionId} data-field={end.field}>
      <div>
        <strong>{end.code}</strong> <GoToLink target={{ type: 'connection', id: end.connectionId }} /> · {end.deviceName} ({end.field})
      </div>
      <div className="muted" data-role="repair-status">{statusText(end)}</div>
      {repairable && (
        <div className="overview-repair__choice">
          <select aria-label={translate('Porta sostitutiva per {0} su {1}', [end.code, end.deviceName])} value={chosen} onChange={(e) => setChosen(e.target.value)}>
            <option value="">{translate('Scegli una porta libera…')}</option>
            {suggested.length > 0 && <optgroup label={translate('Stesso nome e tipo (da verificare)')}>{suggested.map(option)}</optgroup>}
            <optgroup label={suggested.length > 0 ? translate('Altre porte libere') : translate('Porte libere')}>{others.map(option)}</optgroup>
          </select>
          <button type="button" className="button button--small" disabled={chosen === ''} onClick={() => void reconnect()}>
            {translate('Ricollega')}
          </button>
        </div>
      )}
      {error && <div className="overview-repair__error" role="alert">{error}</div>}
    </li>
  );
}
