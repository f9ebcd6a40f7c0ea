// Moving a cloud project: the destinations the user may choose, and for the chosen one what will
// change (library, client, copied types, people losing access) before "Sposta" is allowed.
import { useEffect, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import {
  analyzeProjectMove,
  listOrganizationClients,
  missingSignalTypesText,
  moveDestinations,
  moveService as defaultService,
  notMemberText,
  portConflictText,
  type MoveAnalysis,
  type MoveDestination,
  type MoveService,
  type OrganizationChoice,
  type OrganizationClient,
} from '../../storage/cloud';
import { DecisionDialog } from '../confirm/DecisionDialog';
import { selectableClients } from './SaveDestinationDialog';

export interface MovableProject {
  cloudProjectId: string;
  name: string;
  ownerId: string;
  organizationId: string | null;
  organizationName: string | null;
  clientName: string | null;
}

export interface MoveProjectDialogProps {
  project: MovableProject;
  organizations: readonly OrganizationChoice[];
  onConfirm: (destination: MoveDestination, clientId: string | null) => void;
  onCancel: () => void;
  service?: MoveService;
  loadClients?: (organizationId: string) => Promise<OrganizationClient[]>;
}

type Loaded = { status: 'loading' } | { status: 'failed' } | { status: 'ready'; analysis: MoveAnalysis; clients: OrganizationClient[] };

export function MoveProjectDialog({ project, organizations, onConfirm, onCancel, service = defaultService, loadClients = listOrganizationClients }: MoveProjectDialogProps) {
  const destinations = moveDestinations(organizations, project.organizationId);
  const [chosen, setChosen] = useState<MoveDestination | null>(null);
  const [attempt, setAttempt] = useState(0);
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [clientId, setClientId] = useState<string | null>(null);

  // The answer belongs to one choice and one attempt: a late answer for an earlier one is dropped.
  useEffect(() => {
    setClientId(null);
    if (!chosen) return setLoaded(null);
    let current = true;
    setLoaded({ status: 'loading' });
    const request = { cloudProjectId: project.cloudProjectId, ownerId: project.ownerId, sourceOrganizationId: project.organizationId, destinationOrganizationId: chosen.organizationId };
    Promise.all([analyzeProjectMove(request, service), chosen.organizationId ? loadClients(chosen.organizationId).then(selectableClients) : Promise.resolve([])]).then(
      ([analysis, clients]) => current && setLoaded({ status: 'ready', analysis, clients }),
      () => current && setLoaded({ status: 'failed' }),
    );
    return () => {
      current = false;
    };
  }, [chosen, attempt, project.cloudProjectId, project.ownerId, project.organizationId, service, loadClients]);

  const place = project.organizationName ?? translate('Progetto personale');
  const intro = translate('{0} è in {1}.', [`"${project.name}"`, place]);
  if (destinations.length === 0) {
    return (
      <DecisionDialog title={translate('Sposta progetto')} role="move-project" actions={[]} cancelLabel={translate('Chiudi')} onCancel={onCancel}>
        <p>{intro}</p>
        <p>{translate("Non ci sono altre destinazioni: per spostarlo in un'organizzazione devi esserne proprietario o amministratore.")}</p>
      </DecisionDialog>
    );
  }

  const ready = loaded?.status === 'ready' ? loaded : null;
  const movable = !!chosen && !!ready && !ready.analysis.sourceNotMember && ready.analysis.signalTypesMissing.length === 0;

  return (
    <DecisionDialog
      title={translate('Sposta progetto')}
      role="move-project"
      actions={[{ label: translate('Sposta'), primary: true, disabled: !movable, onSelect: () => chosen && onConfirm(chosen, chosen.organizationId ? clientId : null) }]}
      onCancel={onCancel}
    >
      <p>
        {intro} {translate('Dove vuoi spostarlo?')}
      </p>
      <fieldset className="save-destination">
        {destinations.map((destination) => (
          <label key={destination.organizationId ?? 'personal'} className="save-destination__choice">
            <input type="radio" name="move-destination" checked={chosen === destination || chosen?.organizationId === destination.organizationId} onChange={() => setChosen(destination)} />
            {destination.name}
          </label>
        ))}
      </fieldset>
      {loaded?.status === 'loading' && <p className="muted">{translate('Controllo accessi e clienti...')}</p>}
      {loaded?.status === 'failed' && (
        <p className="status-line status-line--error" role="alert">
          {translate('Impossibile controllare chi ha accesso al progetto. Controlla la connessione e riprova: non lo sposto senza saperlo.')}{' '}
          <button type="button" className="button button--secondary button--small" onClick={() => setAttempt((n) => n + 1)}>
            {translate('Riprova')}
          </button>
        </p>
      )}
      {ready && chosen && <MoveChanges analysis={ready.analysis} destination={chosen} clientName={project.clientName} />}
      {ready && chosen?.organizationId && ready.clients.length > 0 && !ready.analysis.sourceNotMember && (
        <label className="save-destination__client">
          {translate('Cliente (opzionale)')}
          <select value={clientId ?? ''} onChange={(event) => setClientId(event.target.value || null)}>
            <option value="">{translate('Nessun cliente')}</option>
            {ready.clients.map((c) => (
              <option key={c.id} value={c.id}>
                {c.displayName}
              </option>
            ))}
          </select>
        </label>
      )}
    </DecisionDialog>
  );
}

function MoveChanges({ analysis, destination, clientName }: { analysis: MoveAnalysis; destination: MoveDestination; clientName: string | null }) {
  if (analysis.sourceNotMember) {
    return (
      <p className="status-line status-line--error" role="alert">
        {notMemberText()}
      </p>
    );
  }
  const { carryOver, losing } = analysis;
  const lines: Array<[string, string]> = [
    ['', translate('La libreria dispositivi del progetto sarà quella di {0}: codici prodotto e personalizzazioni seguono la nuova destinazione.', [destination.name])],
  ];
  if (clientName) lines.push(['', translate('Il cliente {0} viene scollegato (un cliente appartiene a una sola organizzazione).', [clientName])]);
  if (carryOver.customTypes.length > 0) {
    const names = carryOver.customTypes.map((t) => t.name).join(', ');
    lines.push([
      '',
      translatePlural(
        carryOver.customTypes.length,
        'Verrà copiato automaticamente nella libreria di {0} un tipo dispositivo personalizzato usato dal progetto: {1}.',
        'Verranno copiati automaticamente nella libreria di {0} {n} tipi dispositivo personalizzati usati dal progetto: {1}.',
        [destination.name, names],
      ),
    ]);
  }
  if (carryOver.fixes > 0) {
    lines.push([
      '',
      translatePlural(
        carryOver.fixes,
        'Una tua modifica ai dispositivi del progetto (porte, dimensioni…) verrà copiata nella libreria di destinazione; dove la destinazione ha già un suo valore, resta il suo.',
        '{n} tue modifiche ai dispositivi del progetto (porte, dimensioni…) verranno copiate nella libreria di destinazione; dove la destinazione ha già un suo valore, resta il suo.',
      ),
    ]);
  }
  if (carryOver.conflicts.length > 0) lines.push(['warn', portConflictText(carryOver.conflicts)]);
  if (carryOver.unresolvedToday > 0) {
    lines.push([
      '',
      translatePlural(
        carryOver.unresolvedToday,
        'Un tipo dispositivo usato dal progetto non è risolvibile già ora (non c’è né qui né nella destinazione): lo spostamento non cambia la situazione.',
        '{n} tipi dispositivo usati dal progetto non sono risolvibili già ora (non ci sono né qui né nella destinazione): lo spostamento non cambia la situazione.',
      ),
    ]);
  }
  if (analysis.signalTypesMissing.length > 0) lines.push(['error', missingSignalTypesText(analysis.signalTypesMissing.map((t) => t.name))]);
  if (analysis.signalTypesDiverged.length > 0) {
    lines.push([
      'warn',
      translate(
        'Alcuni tipi di segnale personalizzati esistono anche nella libreria di destinazione, ma con una definizione diversa: {0}. Dopo lo spostamento valgono le definizioni della destinazione (nome, colore, connettore, lunghezza massima, compatibilità) e la libreria di destinazione non viene modificata.',
        [analysis.signalTypesDiverged.map((t) => t.name).join(', ')],
      ),
    ]);
  }
  if (losing.length > 0) {
    lines.push([
      '',
      translatePlural(losing.length, 'Una persona con accesso condiviso lo perde: {0}.', '{n} persone con accesso condiviso lo perdono: {0}.', [losing.map((p) => p.email).join(', ')]),
    ]);
  }
  return (
    <div className="move-changes" data-role="move-changes">
      <h3>{translate('Cosa cambia')}</h3>
      <ul>
        {lines.map(([tone, text]) => (
          <li key={text} className={tone ? `move-changes__${tone}` : undefined}>
            {text}
          </li>
        ))}
      </ul>
    </div>
  );
}
