// The organization profile as its page shows and edits it.
import type { Organization, OrganizationProfileField } from './organizationsApi';
import { sourceText } from '../../../i18n/sourceText';

export type ProfileFormField = 'name' | Exclude<OrganizationProfileField, 'logoAssetId'>;

/** The profile's labels in display order; the logo is edited apart. */
export const ORGANIZATION_PROFILE_LABELS: ReadonlyArray<{ field: ProfileFormField; label: string }> = Object.freeze([
  { field: 'name', label: sourceText('Nome organizzazione') },
  { field: 'legalName', label: sourceText('Ragione sociale') },
  { field: 'vatNumber', label: sourceText('Partita IVA') },
  { field: 'taxCode', label: sourceText('Codice fiscale') },
  { field: 'website', label: sourceText('Sito web') },
  { field: 'contactEmail', label: sourceText('Email') },
  { field: 'contactPhone', label: sourceText('Telefono') },
  { field: 'pec', label: sourceText('PEC') },
  { field: 'addressLine1', label: sourceText('Indirizzo') },
  { field: 'addressLine2', label: sourceText('Indirizzo (riga 2)') },
  { field: 'postalCode', label: sourceText('CAP') },
  { field: 'city', label: sourceText('Città') },
  { field: 'provinceOrRegion', label: sourceText('Provincia/Regione') },
  { field: 'country', label: sourceText('Paese') },
]);

export type ProfileForm = Record<ProfileFormField, string> & { logoAssetId: string | null };

export function profileFormOf(organization: Organization): ProfileForm {
  const form = { logoAssetId: organization.logoAssetId ?? null } as ProfileForm;
  for (const { field } of ORGANIZATION_PROFILE_LABELS) form[field] = (field === 'name' ? organization.name : organization[field]) ?? '';
  return form;
}

/** The filled profile fields but the name, with their labels, for the read-only view. */
export function filledProfileFields(organization: Organization): Array<{ field: ProfileFormField; label: string; value: string }> {
  return ORGANIZATION_PROFILE_LABELS.flatMap(({ field, label }) => {
    const value = field === 'name' ? null : organization[field];
    return typeof value === 'string' && value.trim() !== '' ? [{ field, label, value }] : [];
  });
}

/**
 * What saving the form writes: a rename only when the trimmed name is filled and differs, then
 * every other field as typed with the logo.
 */
export function profileSavePlan(current: Pick<Organization, 'name'>, form: ProfileForm): { rename: string | null; profile: Record<string, string | null> } {
  const name = form.name.trim();
  const profile: Record<string, string | null> = { logoAssetId: form.logoAssetId };
  for (const { field } of ORGANIZATION_PROFILE_LABELS) if (field !== 'name') profile[field] = form[field];
  return { rename: name !== '' && name !== current.name ? name : null, profile };
}
