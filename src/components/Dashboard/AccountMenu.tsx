// The account button at the top of the start screen: who is signed in, the personal sections and
// signing out.
import * as DropdownMenu from '@radix-ui/react-dropdown-menu';
import { LogOut } from 'lucide-react';
import { sourceText, translate } from '../../i18n';
import { useAuth } from '../../storage/auth/AuthProvider';
import { isSectionAvailable, type DashboardSection } from '../CommandPalette/dashboardSections';
import { profileFromUser, userInitials } from './profile/userProfile';

const ENTRIES: ReadonlyArray<{ section: DashboardSection; label: string }> = [
  { section: 'profile', label: sourceText('Account') },
  { section: 'preferences', label: sourceText('Preferenze') },
  { section: 'about', label: sourceText('Informazioni su Quorl') },
  { section: 'updates', label: sourceText('Aggiornamenti') },
];

export interface AccountMenuProps {
  onNavigate: (section: DashboardSection) => void;
  /** Resolves to false to keep the user signed in. */
  beforeSignOut?: () => Promise<boolean>;
}

export function AccountMenu({ onNavigate, beforeSignOut }: AccountMenuProps) {
  const { user, signOut } = useAuth();
  if (!user) return null;
  const { displayName } = profileFromUser(user);
  const shownName = displayName || user.email || '';

  const onSignOut = async () => {
    if (beforeSignOut && !(await beforeSignOut())) return;
    await signOut();
  };

  return (
    <DropdownMenu.Root>
      <DropdownMenu.Trigger asChild>
        <button type="button" className="account-button" aria-label={translate('Account: {0}', [shownName])}>
          <span className="account-initials" aria-hidden>
            {userInitials(user)}
          </span>
          <span className="account-button__name">{shownName}</span>
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content className="menu" align="end" sideOffset={6}>
          <div className="menu__identity">
            {displayName && <strong>{displayName}</strong>}
            <span>{user.email}</span>
            <span className="menu__caption">{translate('Area personale')}</span>
          </div>
          <DropdownMenu.Separator className="menu__separator" />
          {ENTRIES.filter((entry) => isSectionAvailable(entry.section)).map((entry) => (
            <DropdownMenu.Item key={entry.section} className="menu__item" data-section={entry.section} onSelect={() => onNavigate(entry.section)}>
              {translate(entry.label)}
            </DropdownMenu.Item>
          ))}
          <DropdownMenu.Separator className="menu__separator" />
          <DropdownMenu.Item className="menu__item" data-role="sign-out" onSelect={() => void onSignOut()}>
            <LogOut size={16} aria-hidden />
            {translate('Esci')}
          </DropdownMenu.Item>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
