// The organization's project standards: defaults applied to new projects, the default template, and
// the organization's templates. Everyone reads them; owners and admins change them.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { sourceText, translate } from '../../../i18n';
import { sortNatural } from '../../../utils/naturalOrder';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { NumberInput } from '../../controls/NumberInput';
import type { OrganizationDefaults } from '../templates/organizationDefaults';
import { TRICICLO_BLOCK_SIZE_RANGE } from '../templates/organizationDefaults';
import {
  deleteOrganizationTemplate,
  getOrganizationStandards,
  listOrganizationTemplates,
  saveOrganizationStandards,
  templateSizeLabel,
  type OrganizationTemplateSummary,
} from './organizationStandards';
import type { Organization } from './organizationsApi';
import { STANDARDS_CONTROLS, standardsControlValue, withStandardsControl, type StandardsControl } from './standardsControls';
import { ErrorLine, failureText, StatusLine, type Outcome } from '../StatusLine';

export interface OrganizationStandardsSectionProps {
  organization: Pick<Organization, 'id' | 'name'>;
  canManage: boolean;
}

type Loaded = { defaults: OrganizationDefaults; defaultTemplateId: string | null; templates: OrganizationTemplateSummary[] };
type State = { status: 'loading' } | { status: 'failed'; message: string } | ({ status: 'ready' } & Loaded);

const APP_DEFAULT = sourceText('Predefinito dell’app');

const CHOICES: Partial<Record<StandardsControl, ReadonlyArray<{ value: string; label: string }>>> = {
  cableNumberingMode: [
    { value: '', label: APP_DEFAULT },
    { value: 'zone', label: sourceText('Per zona') },
    { value: 'triciclo', label: sourceText('Triciclo (a blocchi)') },
  ],
  localCableTagEnabled: [
    { value: '', label: APP_DEFAULT },
    { value: 'true', label: sourceText('Sì') },
    { value: 'false', label: sourceText('No') },
  ],
};

export function OrganizationStandardsSection({ organization, canManage }: OrganizationStandardsSectionProps) {
  const confirm = useConfirm();
  const [state, setState] = useState<State>({ status: 'loading' });
  const [saving, setSaving] = useState(false);
  const [notice, setNotice] = useState<Outcome>(null);
  const [templateError, setTemplateError] = useState<string | null>(null);
  const [deletingId, setDeletingId] = useState<string | null>(null);
  const latest = useRef(0);

  const load = useCallback(async () => {
    const run = ++latest.current;
    setState({ status: 'loading' });
    try {
      const [standards, templates] = await Promise.all([getOrganizationStandards(organization.id), listOrganizationTemplates(organization.id)]);
      if (run === latest.current) setState({ status: 'ready', defaults: standards.defaults, defaultTemplateId: standards.defaultTemplateId, templates });
    } catch (failure) {
      if (run === latest.current) setState({ status: 'failed', message: failureText(failure, translate('Non disponibile.')) });
    }
  }, [organization.id]);

  useEffect(() => {
    void load();
    return () => {
      latest.current += 1;
    };
  }, [load]);

  const templates = useMemo(() => (state.status === 'ready' ? sortNatural(state.templates, (t) => t.name, (t) => t.id) : []), [state]);

  const edit = (change: (loaded: Loaded) => Partial<Loaded>) => {
    setNotice((current) => (current?.ok ? null : current));
    setState((current) => (current.status === 'ready' ? { ...current, ...change(current) } : current));
  };

  const save = async () => {
    if (state.status !== 'ready') return;
    setSaving(true);
    setNotice(null);
    try {
      await saveOrganizationStandards(organization.id, state.defaults, state.defaultTemplateId);
      setNotice({ ok: true, text: translate('Standard salvati: valgono per i progetti creati da ora in poi.') });
    } catch (failure) {
      setNotice({ ok: false, text: failureText(failure, translate('Salvataggio non riuscito.')) });
    } finally {
      setSaving(false);
    }
  };

  const remove = async (template: OrganizationTemplateSummary) => {
    const question = translate('Eliminare il modello "{0}" dell’organizzazione? I progetti già creati da esso non cambiano.', [template.name]);
    if ((await confirm(question)) !== true) return;
    setDeletingId(template.id);
    setTemplateError(null);
    try {
      await deleteOrganizationTemplate(template.id);
      await load();
    } catch (failure) {
      setTemplateError(failureText(failure, translate('Eliminazione non riuscita.')));
    } finally {
      setDeletingId(null);
    }
  };

  return (
    <section className="card" data-role="organization-standards">
      <h2 className="card__title">{translate('Standard progetto')}</h2>
      {state.status === 'loading' && <p className="muted">{translate('Caricamento…')}</p>}
      {state.status === 'failed' && <p className="status-line status-line--error">{state.message}</p>}
      {state.status === 'ready' && (
        <>
          <p className="card__note">
            {translate(
              'Impostazioni applicate ai nuovi progetti creati con gli standard di {0}. Un valore indicato dal modello o dal progetto ha la precedenza. I progetti esistenti non vengono modificati.',
              [organization.name],
            )}
            {!canManage && ` ${translate('Solo proprietari e amministratori possono modificarli.')}`}
          </p>
          <div className="form-grid">
            {STANDARDS_CONTROLS.map(({ control, label }) => {
              const value = standardsControlValue(state.defaults, control);
              const set = (text: string) => edit((loaded) => ({ defaults: withStandardsControl(loaded.defaults, control, text) }));
              const choices = CHOICES[control];
              return (
                <label key={control} className="field">
                  <span className="field__label">{translate(label)}</span>
                  {choices ? (
                    <select className="field__input" value={value} disabled={!canManage} onChange={(e) => set(e.target.value)}>
                      {choices.map((choice) => (
                        <option key={choice.value} value={choice.value}>
                          {translate(choice.label)}
                        </option>
                      ))}
                    </select>
                  ) : control === 'tricicloBlockSize' ? (
                    <NumberInput
                      className="field__input"
                      value={value}
                      min={TRICICLO_BLOCK_SIZE_RANGE.min}
                      max={TRICICLO_BLOCK_SIZE_RANGE.max}
                      step={1}
                      placeholder={translate(APP_DEFAULT)}
                      disabled={!canManage}
                      onChange={(e) => set(e.target.value)}
                    />
                  ) : (
                    <input className="field__input" value={value} placeholder="—" disabled={!canManage} onChange={(e) => set(e.target.value)} />
                  )}
                </label>
              );
            })}
            <label className="field">
              <span className="field__label">{translate('Modello predefinito per i nuovi progetti')}</span>
              <select
                className="field__input"
                value={state.defaultTemplateId ?? ''}
                disabled={!canManage}
                onChange={(e) => edit(() => ({ defaultTemplateId: e.target.value || null }))}
              >
                <option value="">{translate('Nessuno')}</option>
                {templates.map((template) => (
                  <option key={template.id} value={template.id}>
                    {template.name}
                  </option>
                ))}
              </select>
            </label>
          </div>
          {canManage && (
            <div className="projects-view__actions">
              <button type="button" className="button button--primary" disabled={saving} onClick={() => void save()}>
                {saving ? translate('Salvataggio…') : translate('Salva standard')}
              </button>
            </div>
          )}
          <StatusLine outcome={notice} />
          <h3 className="detail-card__subtitle">{translate('Modelli dell’organizzazione ({0})', [String(templates.length)])}</h3>
          {templates.length === 0 ? (
            <p className="muted">{translate('Nessun modello: da un progetto, “Modello…” → destinazione organizzazione.')}</p>
          ) : (
            <ul className="member-list">
              {templates.map((template) => (
                <li key={template.id} className="member-row">
                  <span className="member-row__email">{template.name}</span>
                  <span className="muted">{templateSizeLabel(template.sizeBytes)}</span>
                  {canManage && (
                    <button type="button" className="button button--quiet button--small" disabled={deletingId !== null} onClick={() => void remove(template)}>
                      {translate('Elimina')}
                    </button>
                  )}
                </li>
              ))}
            </ul>
          )}
          <ErrorLine message={templateError} />
        </>
      )}
    </section>
  );
}
