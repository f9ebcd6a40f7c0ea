// The project's client in the organization's address book (not the free text of the title block).
// Shown only for cloud projects of an organization. Answers are bound to the project and the
// organization they were asked for: one arriving after the user moved on changes nothing.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { useProject } from '../../project/store';
import { getProjectMeta, type ProjectMeta } from '../../storage';
import { listClients, type Client } from '../Dashboard/clients/clientsApi';
import { assignProjectClient, clientAssignmentErrorMessage } from './assignProjectClient';
import { assignedClientLabel, clientOptions } from './clientChoice';

type Link = Pick<ProjectMeta, 'cloudProjectId' | 'cloudOrganizationId' | 'cloudClientId'>;

export function ClientAssignment({ projectId }: { projectId: string }) {
  const { canEdit } = useProject();
  const [link, setLink] = useState<Link | null>(null);
  const [clients, setClients] = useState<Client[] | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // The project this block shows now, or null once it was left: an assignment's answer counts only
  // while it is still the one it was made for.
  const shownProject = useRef<string | null>(projectId);
  useEffect(() => {
    shownProject.current = projectId;
    return () => {
      shownProject.current = null;
    };
  }, [projectId]);

  useEffect(() => {
    let current = true;
    setLink(null);
    setBusy(false);
    setError(null);
    getProjectMeta(projectId).then(
      (meta) => current && setLink(meta ? { cloudProjectId: meta.cloudProjectId, cloudOrganizationId: meta.cloudOrganizationId, cloudClientId: meta.cloudClientId ?? null } : null),
      () => current && setLink(null),
    );
    return () => {
      current = false;
    };
  }, [projectId]);

  const organizationId = link?.cloudProjectId ? (link.cloudOrganizationId ?? null) : null;
  useEffect(() => {
    if (!organizationId) return;
    let current = true;
    setClients(null);
    listClients(organizationId).then(
      (list) => current && setClients(list),
      () => current && setClients([]),
    );
    return () => {
      current = false;
    };
  }, [organizationId]);

  if (!link?.cloudProjectId || !organizationId) return null;
  const cloudProjectId = link.cloudProjectId;
  const clientId = link.cloudClientId ?? null;

  async function choose(value: string) {
    const next = value === '' ? null : value;
    const askedFor = projectId;
    const stillShown = () => shownProject.current === askedFor;
    setBusy(true);
    setError(null);
    try {
      await assignProjectClient(askedFor, cloudProjectId, next);
      if (stillShown()) setLink((shown) => (shown ? { ...shown, cloudClientId: next } : shown));
    } catch (failure) {
      if (stillShown()) setError(clientAssignmentErrorMessage(failure));
    } finally {
      if (stillShown()) setBusy(false);
    }
  }

  const assigned = assignedClientLabel(clients ?? [], clientId);
  return (
    <section className="overview-section" data-role="client-assignment">
      <h2>{translate('Cliente')}</h2>
      <p className="muted">{translate("Cliente dalla rubrica dell'organizzazione — usato per filtrare e raggruppare i progetti.")}</p>
      {canEdit ? (
        <select className="field__input" aria-label={translate('Cliente')} value={clientId ?? ''} disabled={clients === null || busy} onChange={(e) => void choose(e.target.value)}>
          {clientOptions(clients ?? [], clientId).map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </select>
      ) : (
        <div data-role="assigned-client">
          {assigned.text}
          {assigned.archived && <span className="muted"> {translate('Archiviato')}</span>}
        </div>
      )}
      {error && (
        <div className="overview-repair__error" role="alert">
          {error}
        </div>
      )}
    </section>
  );
}
