// Who a cloud project of an organization is shared with, and as what: members of the organization
// are added with a role, their role changed or their access removed. The backend decides who may.
import * as Dialog from '@radix-ui/react-dialog';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { sourceText, translate } from '../../i18n';
import {
  addProjectMember,
  listOrganizationMembers,
  listProjectMembers,
  removeProjectMember,
  setProjectMemberRole,
  type OrganizationMember,
  type ProjectMember,
  type ProjectMemberRole,
} from '../Dashboard/organizations/organizationsApi';
import { ErrorLine } from '../Dashboard/StatusLine';
import { cloudErrorText } from '../Dashboard/cloud/useDashboardCloud';
import { DEFAULT_SHARE_ROLE, shareRoleOptions, sharingCandidates } from './projectSharing';
import '../Dashboard/dashboardDialog.css';
import '../Dashboard/organizations/organizations.css';
import './projectSharing.css';

export interface ProjectSharingDialogProps {
  cloudProjectId: string;
  organizationId: string;
  ownerId: string | null;
  onClose: () => void;
}

function RoleSelect({ label, value, disabled, onChange }: { label: string; value: string; disabled: boolean; onChange: (role: ProjectMemberRole) => void }) {
  const options = shareRoleOptions();
  return (
    <select className="field__input" aria-label={label} value={value} disabled={disabled} onChange={(e) => onChange(e.target.value as ProjectMemberRole)}>
      {!options.some((o) => o.value === value) && <option value={value}>{value}</option>}
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </select>
  );
}

export function ProjectSharingDialog({ cloudProjectId, organizationId, ownerId, onClose }: ProjectSharingDialogProps) {
  const [members, setMembers] = useState<ProjectMember[] | null>(null);
  const [organizationMembers, setOrganizationMembers] = useState<OrganizationMember[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busyUsers, setBusyUsers] = useState<ReadonlySet<string>>(() => new Set());
  const [choice, setChoice] = useState('');
  const [role, setRole] = useState<ProjectMemberRole>(DEFAULT_SHARE_ROLE);
  const [adding, setAdding] = useState(false);
  const latest = useRef(0);

  const reload = useCallback(async () => {
    const load = ++latest.current;
    try {
      const [shared, organization] = await Promise.all([listProjectMembers(cloudProjectId), listOrganizationMembers(organizationId)]);
      if (load !== latest.current) return;
      setMembers(shared);
      setOrganizationMembers(organization);
    } catch (failure) {
      if (load === latest.current) setError(cloudErrorText(failure, sourceText('Impossibile caricare la condivisione.')));
    }
  }, [cloudProjectId, organizationId]);

  useEffect(() => {
    void reload();
    return () => {
      latest.current += 1;
    };
  }, [reload]);

  const candidates = useMemo(
    () => (organizationMembers && members ? sharingCandidates(organizationMembers, members, ownerId) : []),
    [organizationMembers, members, ownerId],
  );

  const onMember = async (userId: string, action: () => Promise<void>, fallback: string) => {
    setBusyUsers((busy) => new Set(busy).add(userId));
    setError(null);
    try {
      await action();
      await reload();
    } catch (failure) {
      setError(cloudErrorText(failure, fallback));
    } finally {
      setBusyUsers((busy) => {
        const next = new Set(busy);
        next.delete(userId);
        return next;
      });
    }
  };

  const add = async () => {
    if (!choice || adding) return;
    setAdding(true);
    setError(null);
    try {
      await addProjectMember(cloudProjectId, choice, role);
      setChoice('');
      await reload();
    } catch (failure) {
      setError(cloudErrorText(failure, sourceText('Condivisione non riuscita.')));
    } finally {
      setAdding(false);
    }
  };

  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog dashboard-dialog project-sharing" aria-describedby={undefined} data-role="project-sharing">
          <div className="dashboard-dialog__head">
            <Dialog.Title className="dashboard-dialog__title">{translate('Condivisione')}</Dialog.Title>
            <button type="button" className="button button--small button--secondary" aria-label={translate('Chiudi')} onClick={onClose}>
              ✕
            </button>
          </div>
          <ErrorLine message={error} />
          {members === null ? (
            !error && <p className="muted">{translate('Caricamento…')}</p>
          ) : members.length === 0 ? (
            <p className="muted">{translate('Nessuno con cui è condiviso, per ora.')}</p>
          ) : (
            <ul className="member-list" data-role="project-members">
              {members.map((member) => {
                const busy = busyUsers.has(member.userId);
                return (
                  <li key={member.userId} className="member-row">
                    <span className="member-row__email">{member.email}</span>
                    <RoleSelect
                      label={translate('Ruolo di {0}', [member.email])}
                      value={member.role}
                      disabled={busy}
                      onChange={(next) => void onMember(member.userId, () => setProjectMemberRole(cloudProjectId, member.userId, next), sourceText('Modifica ruolo non riuscita.'))}
                    />
                    <button
                      type="button"
                      className="button button--small button--danger-text"
                      disabled={busy}
                      onClick={() => void onMember(member.userId, () => removeProjectMember(cloudProjectId, member.userId), sourceText('Rimozione non riuscita.'))}
                    >
                      {translate('Rimuovi')}
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
          <h3 className="project-sharing__add-title">{translate('+ Aggiungi membro')}</h3>
          {organizationMembers !== null && candidates.length === 0 ? (
            <p className="muted">{translate("Tutti i membri dell'organizzazione hanno già accesso.")}</p>
          ) : (
            <div className="project-sharing__add">
              <select
                className="field__input"
                aria-label={translate("Seleziona membro dell'organizzazione…")}
                value={choice}
                disabled={adding}
                onChange={(e) => setChoice(e.target.value)}
              >
                <option value="">{translate("Seleziona membro dell'organizzazione…")}</option>
                {candidates.map((m) => (
                  <option key={m.userId} value={m.userId}>
                    {m.email}
                  </option>
                ))}
              </select>
              <RoleSelect label={translate('Ruolo del nuovo membro')} value={role} disabled={adding} onChange={setRole} />
              <button type="button" className="button button--small button--primary" disabled={!choice || adding} onClick={() => void add()}>
                {translate('Aggiungi')}
              </button>
            </div>
          )}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
