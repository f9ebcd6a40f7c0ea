// Saving a project as a template, on this device or in an organization the user manages: the
// groups to copy with what each holds, what is never copied, and where the copy goes.
import { useEffect, useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { loadProjectBundle, type ProjectMeta } from '../../../storage';
import { sortNatural } from '../../../utils/naturalOrder';
import { DashboardDialog } from '../DashboardDialog';
import { useSingleFlight } from '../../useSingleFlight';
import { saveLocalTemplate } from './localTemplateStore';
import { canSaveOrganizationTemplates, type OrganizationTemplateStore, type TemplateOrganization } from './organizationTemplates';
import {
  allGroupsIncluded,
  buildProjectTemplate,
  newTemplateId,
  NEVER_INCLUDED,
  TEMPLATE_GROUP_LABELS,
  TEMPLATE_GROUPS,
  type TemplateGroup,
  type TemplateInclude,
} from './projectTemplate';
import { templateGroupSummary } from './templateSummary';
import './templates.css';

export interface SaveAsTemplateDialogProps {
  project: Pick<ProjectMeta, 'id' | 'name'>;
  organizations: ReadonlyArray<TemplateOrganization>;
  onClose: () => void;
  organizationStore?: OrganizationTemplateStore;
}

const DEVICE = 'device';

type Load = { state: 'loading' } | { state: 'failed' } | { state: 'ready'; bundle: Record<string, unknown> };

export function SaveAsTemplateDialog({ project, organizations, onClose, organizationStore }: SaveAsTemplateDialogProps) {
  const [load, setLoad] = useState<Load>({ state: 'loading' });
  const [name, setName] = useState(() => translate('Modello da {0}', [project.name]));
  const [description, setDescription] = useState('');
  const [include, setInclude] = useState<TemplateInclude>(allGroupsIncluded);
  const [destination, setDestination] = useState(DEVICE);
  const saving = useSingleFlight();
  const [error, setError] = useState<string | null>(null);
  const [saved, setSaved] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    loadProjectBundle(project.id).then(
      (bundle) => live && setLoad(bundle ? { state: 'ready', bundle: bundle as Record<string, unknown> } : { state: 'failed' }),
      () => live && setLoad({ state: 'failed' }),
    );
    return () => {
      live = false;
    };
  }, [project.id]);

  const manageable = useMemo(
    () => (organizationStore ? sortNatural(organizations.filter(canSaveOrganizationTemplates), (o) => o.name) : []),
    [organizations, organizationStore],
  );
  const summary = useMemo(() => (load.state === 'ready' ? templateGroupSummary(load.bundle) : null), [load]);
  const anyGroup = TEMPLATE_GROUPS.some((group) => include[group]);
  const canSave = load.state === 'ready' && name.trim() !== '' && anyGroup && !saving.busy;

  const save = () =>
    saving.run(async () => {
      if (load.state !== 'ready' || !canSave) return;
      setError(null);
      try {
        const template = buildProjectTemplate(load.bundle, { id: newTemplateId(), name, description, include, sourceName: project.name });
        const organization = manageable.find((o) => o.id === destination);
        if (organization && organizationStore) {
          await organizationStore.createOrganizationTemplate(organization.id, template);
          setSaved(translate('Modello salvato nell’organizzazione {0}.', [organization.name]));
        } else {
          await saveLocalTemplate(template);
          setSaved(translate('Modello salvato su questo dispositivo.'));
        }
      } catch (failure) {
        setError(failure instanceof Error && failure.message ? failure.message : translate('Salvataggio del modello non riuscito.'));
      }
    });

  const toggle = (group: TemplateGroup) => setInclude((current) => ({ ...current, [group]: !current[group] }));

  if (saved) {
    return (
      <DashboardDialog title={translate('Salva come modello di progetto')} onClose={onClose} role="save-template">
        <p className="status-line status-line--success" role="status">
          {saved}
        </p>
        <p className="muted">{translate('Il modello è una copia: modifiche future a “{0}” non lo cambiano, e i progetti creati dal modello sono indipendenti.', [project.name])}</p>
        <div className="confirm-dialog__buttons">
          <button type="button" className="button button--primary" onClick={onClose}>
            {translate('Chiudi')}
          </button>
        </div>
      </DashboardDialog>
    );
  }

  return (
    <DashboardDialog title={translate('Salva come modello di progetto')} onClose={onClose} busy={saving.busy} role="save-template">
      {load.state === 'failed' && (
        <p className="status-line status-line--error" role="alert">
          {translate('Progetto non leggibile.')}
        </p>
      )}
      <label className="field">
        <span className="field__label">{translate('Nome del modello')}</span>
        <input className="field__input" value={name} onChange={(event) => setName(event.target.value)} />
      </label>
      <label className="field">
        <span className="field__label">{translate('Descrizione (facoltativa)')}</span>
        <textarea className="field__input" rows={2} value={description} onChange={(event) => setDescription(event.target.value)} />
      </label>
      <fieldset className="template-dialog__group">
        <legend className="field__label">{translate('Incluso nel modello')}</legend>
        {TEMPLATE_GROUPS.map((group) => (
          <label key={group} className="template-dialog__check">
            <input type="checkbox" checked={include[group]} onChange={() => toggle(group)} />
            <span>
              {translate(TEMPLATE_GROUP_LABELS[group])}
              {summary && <span className="muted template-dialog__summary">{summary[group]}</span>}
            </span>
          </label>
        ))}
      </fieldset>
      <div className="template-dialog__group">
        <span className="field__label">{translate('Mai incluso')}</span>
        <ul className="template-dialog__never muted">
          {NEVER_INCLUDED.map((text) => (
            <li key={text}>{translate(text)}</li>
          ))}
        </ul>
      </div>
      <fieldset className="template-dialog__group">
        <legend className="field__label">{translate('Dove salvarlo')}</legend>
        <label className="template-dialog__check">
          <input type="radio" name="template-destination" checked={destination === DEVICE} onChange={() => setDestination(DEVICE)} />
          <span>{translate('Su questo dispositivo (personale, disponibile offline)')}</span>
        </label>
        {manageable.map((organization) => (
          <label key={organization.id} className="template-dialog__check">
            <input type="radio" name="template-destination" checked={destination === organization.id} onChange={() => setDestination(organization.id)} />
            <span>{translate('Organizzazione: {0} (visibile ai membri)', [organization.name])}</span>
          </label>
        ))}
        {organizationStore && manageable.length < organizations.length && (
          <p className="muted">{translate('Solo proprietari e amministratori possono salvare modelli di un’organizzazione.')}</p>
        )}
      </fieldset>
      {error && (
        <p className="status-line status-line--error" role="alert">
          {error}
        </p>
      )}
      <div className="confirm-dialog__buttons">
        <button type="button" className="button button--primary" disabled={!canSave} onClick={() => void save()}>
          {saving.busy ? translate('Salvataggio…') : translate('Salva modello')}
        </button>
      </div>
    </DashboardDialog>
  );
}
