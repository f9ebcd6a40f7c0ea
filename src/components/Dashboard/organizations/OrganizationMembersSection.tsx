// The members of an organization: everyone sees them; owners and admins change roles, remove
// members and add people who already have an account.
import { useCallback, useEffect, useRef, useState, type FormEvent } from 'react';
import { translate } from '../../../i18n';
import { useConfirm } from '../../confirm/ConfirmProvider';
import {
  addOrganizationMemberByEmail,
  listOrganizationMembers,
  ORGANIZATION_ROLE_LABELS,
  organizationRoleLabel,
  removeOrganizationMember,
  setOrganizationMemberRole,
  type OrganizationMember,
  type OrganizationRole,
} from './organizationsApi';
import { ErrorLine, failureText } from '../StatusLine';

export interface OrganizationMembersSectionProps {
  organizationId: string;
  canManage: boolean;
  /** Failures of loading and of member changes go to the page's error line. */
  onError: (message: string | null) => void;
}

const ROLES = Object.keys(ORGANIZATION_ROLE_LABELS) as OrganizationRole[];

export function OrganizationMembersSection({ organizationId, canManage, onError }: OrganizationMembersSectionProps) {
  const confirm = useConfirm();
  const [members, setMembers] = useState<OrganizationMember[] | null>(null);
  const [busyUserId, setBusyUserId] = useState<string | null>(null);
  const latest = useRef(0);

  const reload = useCallback(async () => {
    const load = ++latest.current;
    try {
      const list = await listOrganizationMembers(organizationId);
      if (load === latest.current) setMembers(list);
    } catch (failure) {
      if (load === latest.current) onError(failureText(failure, translate('Impossibile caricare i membri.')));
    }
  }, [organizationId, onError]);

  useEffect(() => {
    void reload();
    return () => {
      latest.current += 1;
    };
  }, [reload]);

  const change = async (userId: string, action: () => Promise<void>, fallback: string) => {
    setBusyUserId(userId);
    onError(null);
    try {
      await action();
    } catch (failure) {
      onError(failureText(failure, fallback));
    } finally {
      setBusyUserId(null);
      await reload();
    }
  };

  const remove = async (member: OrganizationMember) => {
    const question = translate("Rimuovere questo membro dall'organizzazione? Perderà accesso ai progetti condivisi tramite questa organizzazione.");
    if ((await confirm(question)) !== true) return;
    await change(member.userId, () => removeOrganizationMember(organizationId, member.userId), translate('Rimozione non riuscita.'));
  };

  return (
    <section className="card" data-role="organization-members">
      <h2 className="card__title">{translate('Membri')}</h2>
      {members === null ? (
        <p className="muted">{translate('Caricamento…')}</p>
      ) : (
        <ul className="member-list">
          {members.map((member) => (
            <li key={member.userId} className="member-row" aria-disabled={busyUserId === member.userId || undefined}>
              <span className="member-row__email">{member.email}</span>
              {canManage ? (
                <>
                  <select
                    className="field__input"
                    aria-label={translate('Ruolo di {0}', [member.email])}
                    value={member.role}
                    disabled={busyUserId === member.userId}
                    onChange={(event) =>
                      void change(
                        member.userId,
                        () => setOrganizationMemberRole(organizationId, member.userId, event.target.value as OrganizationRole),
                        translate('Modifica ruolo non riuscita — deve sempre restare almeno un owner.'),
                      )
                    }
                  >
                    {ROLES.map((role) => (
                      <option key={role} value={role}>
                        {organizationRoleLabel(role)}
                      </option>
                    ))}
                  </select>
                  <button type="button" className="button button--quiet button--small" disabled={busyUserId === member.userId} onClick={() => void remove(member)}>
                    {translate('Rimuovi')}
                  </button>
                </>
              ) : (
                <span className="muted">{organizationRoleLabel(member.role)}</span>
              )}
            </li>
          ))}
        </ul>
      )}
      {canManage && <AddMemberRow organizationId={organizationId} onAdded={reload} />}
    </section>
  );
}

function AddMemberRow({ organizationId, onAdded }: { organizationId: string; onAdded: () => Promise<void> }) {
  const [email, setEmail] = useState('');
  const [role, setRole] = useState<OrganizationRole>('member');
  const [adding, setAdding] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const add = async (event: FormEvent) => {
    event.preventDefault();
    if (adding || email.trim() === '') return;
    setAdding(true);
    setError(null);
    try {
      await addOrganizationMemberByEmail(organizationId, email.trim(), role);
      setEmail('');
      await onAdded();
    } catch (failure) {
      setError(failureText(failure, translate('Aggiunta non riuscita.')));
    } finally {
      setAdding(false);
    }
  };

  return (
    <form className="member-add" noValidate onSubmit={(event) => void add(event)}>
      <div className="inline-field">
        <input
          className="field__input"
          type="email"
          placeholder="nome@azienda.it"
          aria-label={translate('Email del nuovo membro')}
          value={email}
          onChange={(event) => setEmail(event.target.value)}
        />
        <select className="field__input" aria-label={translate('Ruolo del nuovo membro')} value={role} onChange={(event) => setRole(event.target.value as OrganizationRole)}>
          <option value="member">{organizationRoleLabel('member')}</option>
          <option value="admin">{organizationRoleLabel('admin')}</option>
        </select>
        <button type="submit" className="button button--primary" disabled={adding || email.trim() === ''}>
          {translate('Aggiungi')}
        </button>
      </div>
      <ErrorLine message={error} />
    </form>
  );
}
