// The organization's profile: read-only for everyone, a form for owners and admins.
import { useState, type FormEvent } from 'react';
import { translate } from '../../../i18n';
import { BrandLogo, BrandLogoField } from '../brand/BrandLogoField';
import { renameOrganization, updateOrganizationProfile, type Organization } from './organizationsApi';
import { filledProfileFields, ORGANIZATION_PROFILE_LABELS, profileFormOf, profileSavePlan, type ProfileForm } from './organizationProfile';
import { ErrorLine, failureText } from '../StatusLine';

export interface OrganizationProfileCardProps {
  organization: Organization;
  canManage: boolean;
  onSaved: () => void;
}

export function OrganizationProfileCard({ organization, canManage, onSaved }: OrganizationProfileCardProps) {
  const [form, setForm] = useState<ProfileForm | null>(null);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (!form || saving || form.name.trim() === '') return;
    setSaving(true);
    setError(null);
    const plan = profileSavePlan(organization, form);
    try {
      if (plan.rename !== null) await renameOrganization(organization.id, plan.rename);
      await updateOrganizationProfile(organization.id, plan.profile);
      setForm(null);
      onSaved();
    } catch (failure) {
      setError(failureText(failure, translate('Salvataggio profilo non riuscito.')));
    } finally {
      setSaving(false);
    }
  };

  if (form) {
    return (
      <section className="card" data-role="organization-profile">
        <h2 className="card__title">{translate('Profilo')}</h2>
        <form onSubmit={(event) => void save(event)}>
          <BrandLogoField
            title={translate('Logo')}
            scopeKey={`org:${organization.id}`}
            assetId={form.logoAssetId}
            onChange={(logoAssetId) => setForm((current) => current && { ...current, logoAssetId })}
          />
          <div className="form-grid">
            {ORGANIZATION_PROFILE_LABELS.map(({ field, label }) => (
              <label key={field} className="field">
                <span className="field__label">{translate(label)}</span>
                <input className="field__input" value={form[field]} onChange={(e) => setForm((current) => current && { ...current, [field]: e.target.value })} />
              </label>
            ))}
          </div>
          <ErrorLine message={error} />
          <div className="projects-view__actions">
            <button type="submit" className="button button--primary" disabled={saving || form.name.trim() === ''}>
              {saving ? translate('Salvataggio...') : translate('Salva')}
            </button>
            <button type="button" className="button button--secondary" disabled={saving} onClick={() => setForm(null)}>
              {translate('Annulla')}
            </button>
          </div>
        </form>
      </section>
    );
  }

  const filled = filledProfileFields(organization);
  return (
    <section className="card" data-role="organization-profile">
      <h2 className="card__title">{translate('Profilo')}</h2>
      <div className="entity-header">
        <BrandLogo assetId={organization.logoAssetId} label={translate('Logo')} />
        {canManage && (
          <button type="button" className="button button--secondary" onClick={() => setForm(profileFormOf(organization))}>
            {translate('Modifica')}
          </button>
        )}
      </div>
      {filled.length === 0 ? (
        <p className="muted">{canManage ? translate('Nessun dato profilo ancora — clicca "Modifica" per aggiungerne.') : translate('Nessun dato profilo ancora.')}</p>
      ) : (
        <dl className="detail-list">
          {filled.map(({ field, label, value }) => (
            <div key={field} className="detail-list__row">
              <dt>{translate(label)}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
      )}
    </section>
  );
}
