// The "Account" section: who is signed in, the personal data, the account's own data, security,
// and the privacy documents with whom to write about the account.
import { useState, type FormEvent } from 'react';
import { currentLanguage, translate, translateInContext, translateWithElements } from '../../../i18n';
import { useAuth } from '../../../storage/auth/AuthProvider';
import { legalDocumentTitle, legalDocumentUrl, privacyContactAddress } from '../../../storage/auth/legalDocuments';
import { useCurrentTerms } from '../../../storage/auth/legalTerms';
import { formatDateTime } from '../../../utils/dates';
import { ExternalLink } from '../../ExternalLink/ExternalLink';
import { profileFromUser, userInitials } from './userProfile';
import { SecurityCard } from './SecurityCard';
import type { DeviceStores } from './deviceOnlyData';
import '../organizations/organizations.css';
import './profile.css';
import { StatusLine, type Outcome } from '../StatusLine';

type PersonalField = 'firstName' | 'lastName' | 'phone' | 'jobTitle';
const METADATA_KEYS: Record<PersonalField, string> = { firstName: 'first_name', lastName: 'last_name', phone: 'phone', jobTitle: 'job_title' };

function PersonalDataCard() {
  const { user, updateProfile } = useAuth();
  const stored = profileFromUser(user);
  const [values, setValues] = useState<Record<PersonalField, string>>({ firstName: stored.firstName, lastName: stored.lastName, phone: stored.phone, jobTitle: stored.jobTitle });
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<Outcome>(null);
  const fields = Object.keys(METADATA_KEYS) as PersonalField[];
  const changed = fields.some((field) => values[field].trim() !== stored[field]);

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (!changed || saving) return;
    setSaving(true);
    setOutcome(null);
    const metadata = Object.fromEntries(fields.map((field) => [METADATA_KEYS[field], values[field].trim()]));
    const { error } = await updateProfile(metadata);
    setSaving(false);
    setOutcome(error ? { ok: false, text: error } : { ok: true, text: translate('Dati salvati.') });
  };

  const input = (field: PersonalField, label: string, extra: { type?: string; placeholder?: string; autoComplete?: string } = {}) => (
    <label className="field">
      <span className="field__label">{label}</span>
      <input className="field__input" {...extra} value={values[field]} onChange={(e) => setValues((current) => ({ ...current, [field]: e.target.value }))} />
    </label>
  );

  return (
    <section className="card" data-role="personal-data">
      <h2 className="card__title">{translate('Dati personali')}</h2>
      <p className="card__note">{translate("Il tuo nome compare al posto dell'email nel menu dell'account.")}</p>
      <form onSubmit={(event) => void save(event)}>
        <div className="form-grid">
          {input('firstName', translateInContext('person', 'Nome'), { autoComplete: 'given-name' })}
          {input('lastName', translate('Cognome'), { autoComplete: 'family-name' })}
          {input('phone', translate('Telefono'), { type: 'tel', placeholder: '+39 ...', autoComplete: 'tel' })}
          {input('jobTitle', translate('Ruolo / qualifica'), { placeholder: translate('es. Progettista AV') })}
        </div>
        <button type="submit" className="button button--primary" disabled={!changed || saving}>
          {saving ? translate('Salvataggio…') : translate('Salva modifiche')}
        </button>
        <StatusLine outcome={outcome} />
      </form>
    </section>
  );
}

function AccountDataCard() {
  const { user } = useAuth();
  if (!user) return null;
  const provider = typeof user.app_metadata?.provider === 'string' ? user.app_metadata.provider : null;
  const moment = (text: string | null | undefined) => {
    const ms = text ? Date.parse(text) : Number.NaN;
    return Number.isNaN(ms) ? null : formatDateTime(ms);
  };
  const rows: Array<[string, string | null]> = [
    [translate('ID account'), user.id],
    [translate('Provider'), provider],
    [translate('Account creato il'), moment(user.created_at)],
    [translate('Ultimo accesso'), moment(user.last_sign_in_at)],
  ];
  return (
    <section className="card" data-role="account-data">
      <h2 className="card__title">{translate("Dati dell'account")}</h2>
      <p className="card__note">{translate('Informazioni di sola lettura.')}</p>
      <dl className="detail-list">
        <div className="detail-list__row">
          <dt>{translate('Email')}</dt>
          <dd>
            {user.email} <span className="muted">({user.email_confirmed_at ? translate('verificata') : translate('non verificata')})</span>
          </dd>
        </div>
        {rows.map(([label, value]) =>
          value ? (
            <div key={label} className="detail-list__row">
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ) : null,
        )}
      </dl>
    </section>
  );
}

function PrivacyCard() {
  const terms = useCurrentTerms();
  const language = currentLanguage() === 'it' ? 'it' : 'en';
  const privacyUrl = legalDocumentUrl('privacy', language, terms);
  const termsUrl = legalDocumentUrl('terms', language, terms);
  const contact = privacyContactAddress();
  if (!privacyUrl || !termsUrl || !contact) return null;
  return (
    <section className="card" data-role="privacy">
      <h2 className="card__title">{translate('Privacy e condizioni')}</h2>
      <p className="card__note">{translate('Documenti, diritti sui tuoi dati e chiusura dell’account.')}</p>
      {/* The legal titles stay Italian: the Italian documents are the binding ones. */}
      <nav className="link-row" aria-label={translate('Privacy e condizioni')}>
        <ExternalLink href={privacyUrl}>{legalDocumentTitle('privacy', 'it')}</ExternalLink>
        <ExternalLink href={termsUrl}>{legalDocumentTitle('terms', 'it')}</ExternalLink>
      </nav>
      <p>
        {translateWithElements(
          'Per accedere ai tuoi dati, correggerli, chiederne la cancellazione o chiudere l’account scrivi a {0}. Puoi scrivere anche se non riesci più ad accedere.',
          [
            <ExternalLink key="contact" href={`mailto:${contact}`}>
              {contact}
            </ExternalLink>,
          ],
        )}
      </p>
    </section>
  );
}

export function ProfileView({ deviceStores }: { deviceStores?: DeviceStores } = {}) {
  const { user } = useAuth();
  if (!user) return null;
  const { displayName } = profileFromUser(user);
  return (
    <section className="dashboard-section profile-view" data-view="profile">
      <div className="entity-header">
        <span className="account-initials profile-view__initials" aria-hidden>
          {userInitials(user)}
        </span>
        <div>
          <h1 className="dashboard-section__title">{displayName || translate('Account')}</h1>
          <p className="muted">{user.email}</p>
        </div>
      </div>
      <PersonalDataCard key={user.id} />
      <AccountDataCard />
      <SecurityCard stores={deviceStores} />
      <PrivacyCard />
    </section>
  );
}
