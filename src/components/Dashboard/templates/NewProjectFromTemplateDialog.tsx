// A new project from a template of this device or of an organization, or an empty one, with the
// standards of the organization chosen. The project keeps no link to the template.
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { translate } from '../../../i18n';
import { neighbours } from '../../../project/neighbours';
import { createProject } from '../../../storage';
import { sortNatural } from '../../../utils/naturalOrder';
import { DashboardDialog } from '../DashboardDialog';
import { useSingleFlight } from '../../useSingleFlight';
import { deleteLocalTemplate, loadLocalTemplate, useLocalTemplates } from './localTemplateStore';
import type { OrganizationDefaults } from './organizationDefaults';
import type { OrganizationTemplateEntry, OrganizationTemplateStore, TemplateOrganization } from './organizationTemplates';
import { projectFromTemplate } from './projectFromTemplate';
import { TEMPLATE_VERSION, validateProjectTemplate, type ProjectTemplate } from './projectTemplate';
import './templates.css';

export interface NewProjectFromTemplateDialogProps {
  organizations: ReadonlyArray<TemplateOrganization>;
  onClose: () => void;
  onCreated: (projectId: string) => void;
  initialOrganizationId?: string | null;
  organizationStore?: OrganizationTemplateStore;
}

type UsableTemplate = Pick<ProjectTemplate, 'id' | 'name' | 'version' | 'content'>;

type Choice = { kind: 'empty' } | { kind: 'organization'; id: string } | { kind: 'device'; id: string };

type OrganizationState =
  | { state: 'none' }
  | { state: 'loading'; id: string }
  | { state: 'failed'; id: string; message: string }
  | { state: 'ready'; id: string; templates: ReadonlyArray<OrganizationTemplateEntry>; defaults: OrganizationDefaults; defaultTemplateId: string | null };

const sameChoice = (a: Choice, b: Choice) => a.kind === b.kind && (a.kind === 'empty' || (b.kind !== 'empty' && a.id === b.id));

function Option({ checked, onChoose, title, subtitle, children }: { checked: boolean; onChoose: () => void; title: string; subtitle: string; children?: ReactNode }) {
  return (
    <li className="template-choice">
      <label className="template-choice__label">
        <input type="radio" name="template-choice" checked={checked} onChange={onChoose} />
        <span>
          <span className="template-choice__title">{title}</span>
          <span className="muted template-choice__subtitle">{subtitle}</span>
        </span>
      </label>
      {children}
    </li>
  );
}

export function NewProjectFromTemplateDialog({ organizations, onClose, onCreated, initialOrganizationId, organizationStore }: NewProjectFromTemplateDialogProps) {
  const localTemplates = useLocalTemplates();
  const orderedOrganizations = useMemo(() => (organizationStore ? sortNatural(organizations, (o) => o.name) : []), [organizations, organizationStore]);
  const [organizationId, setOrganizationId] = useState<string | null>(() =>
    orderedOrganizations.some((o) => o.id === initialOrganizationId) ? (initialOrganizationId ?? null) : null,
  );
  const [organization, setOrganization] = useState<OrganizationState>({ state: 'none' });
  const [choice, setChoice] = useState<Choice>({ kind: 'empty' });
  const [name, setName] = useState('');
  const creation = useSingleFlight();
  const creating = creation.busy;
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    setChoice({ kind: 'empty' });
    if (!organizationId || !organizationStore) {
      setOrganization({ state: 'none' });
      return;
    }
    let live = true;
    setOrganization({ state: 'loading', id: organizationId });
    Promise.all([organizationStore.listOrganizationTemplates(organizationId), organizationStore.getOrganizationStandards(organizationId)]).then(
      ([templates, standards]) => {
        if (!live) return;
        setOrganization({ state: 'ready', id: organizationId, templates, defaults: standards.defaults, defaultTemplateId: standards.defaultTemplateId });
        if (standards.defaultTemplateId && templates.some((t) => t.id === standards.defaultTemplateId)) {
          setChoice({ kind: 'organization', id: standards.defaultTemplateId });
        }
      },
      (failure) => {
        if (!live) return;
        setOrganization({ state: 'failed', id: organizationId, message: failure instanceof Error && failure.message ? failure.message : translate('Non disponibile.') });
      },
    );
    return () => {
      live = false;
    };
  }, [organizationId, organizationStore]);

  const ready = organization.state === 'ready' ? organization : null;
  const organizationTemplates = ready ? sortNatural(ready.templates, (t) => t.name) : [];
  const deviceTemplates = localTemplates ? sortNatural(localTemplates, (t) => t.name) : [];
  const hasDefaults = ready !== null && Object.keys(ready.defaults).length > 0;

  const removeLocal = async (id: string) => {
    setError(null);
    try {
      await deleteLocalTemplate(id);
      if (sameChoice(choice, { kind: 'device', id })) setChoice({ kind: 'empty' });
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : translate('Eliminazione non riuscita.'));
    }
  };

  const loadChosen = async (): Promise<{ ok: true; template: UsableTemplate } | { ok: false; error: string }> => {
    if (choice.kind === 'device') return loadLocalTemplate(choice.id);
    if (choice.kind === 'organization' && organizationStore) return organizationStore.getOrganizationTemplate(choice.id, validateProjectTemplate);
    return { ok: true, template: { id: null, name: translate('Progetto vuoto'), version: TEMPLATE_VERSION, content: {} } };
  };

  const create = () =>
    creation.run(async () => {
      setError(null);
      try {
        const loaded = await loadChosen();
        if (!loaded.ok) throw new Error(loaded.error);
        const empty = choice.kind === 'empty';
        const projectName =
          name.trim() || (empty ? translate('Progetto senza nome') : translate('Nuovo da {0}', [loaded.template.name]));
        const bundle = projectFromTemplate(loaded.template, {
          name: projectName,
          actor: neighbours.getCurrentActor(),
          organizationDefaults: ready?.defaults ?? null,
        });
        // An empty project was made from no template: its log starts empty.
        if (empty) bundle.auditEvents = [];
        onCreated(await createProject(projectName, bundle));
      } catch (failure) {
        setError(failure instanceof Error && failure.message ? failure.message : translate('Creazione non riuscita.'));
      }
    });

  return (
    <DashboardDialog title={translate('Nuovo progetto')} onClose={onClose} busy={creating} role="new-from-template">
      {orderedOrganizations.length > 0 && (
        <label className="field">
          <span className="field__label">{translate('Standard da applicare')}</span>
          <select className="field__input" value={organizationId ?? ''} onChange={(event) => setOrganizationId(event.target.value || null)}>
            <option value="">{translate('Nessuno (impostazioni predefinite dell’app)')}</option>
            {orderedOrganizations.map((o) => (
              <option key={o.id} value={o.id}>
                {translate('Organizzazione: {0}', [o.name])}
              </option>
            ))}
          </select>
        </label>
      )}
      {organization.state === 'loading' && <p className="muted">{translate('Caricamento…')}</p>}
      {organization.state === 'failed' && (
        <p className="status-line status-line--warning">{translate('{0} Puoi comunque usare i modelli di questo dispositivo.', [organization.message])}</p>
      )}
      {hasDefaults && <p className="muted">{translate('Le impostazioni predefinite dell’organizzazione valgono dove il modello non ne indica di proprie.')}</p>}
      <ul className="template-choices">
        <Option
          checked={choice.kind === 'empty'}
          onChoose={() => setChoice({ kind: 'empty' })}
          title={translate('Progetto vuoto')}
          subtitle={ready ? translate('Con gli standard dell’organizzazione scelta') : translate('Impostazioni predefinite')}
        />
        {organizationTemplates.map((template) => (
          <Option
            key={template.id}
            checked={sameChoice(choice, { kind: 'organization', id: template.id })}
            onChoose={() => setChoice({ kind: 'organization', id: template.id })}
            title={template.name}
            subtitle={translate('Organizzazione{0}{1}', [
              template.id === ready?.defaultTemplateId ? ` ${translate('· predefinito')}` : '',
              template.description ? ` · ${template.description}` : '',
            ])}
          />
        ))}
        {deviceTemplates.map((template) => (
          <Option
            key={template.id}
            checked={sameChoice(choice, { kind: 'device', id: template.id })}
            onChoose={() => setChoice({ kind: 'device', id: template.id })}
            title={template.name}
            subtitle={translate('Su questo dispositivo{0}', [template.description ? ` · ${template.description}` : ''])}
          >
            <button type="button" className="button button--quiet button--small button--danger-text" disabled={creating} onClick={() => void removeLocal(template.id)}>
              {translate('Elimina')}
            </button>
          </Option>
        ))}
      </ul>
      <label className="field">
        <span className="field__label">{translate('Nome del nuovo progetto')}</span>
        <input className="field__input" placeholder={translate('Nome progetto…')} value={name} onChange={(event) => setName(event.target.value)} />
      </label>
      <p className="muted">
        {translate('Il nuovo progetto è indipendente: nessun collegamento al modello, cronologia vuota, fase Bozza. Per salvarlo nel cloud usa “Salva nel cloud”.')}
      </p>
      {error && (
        <p className="status-line status-line--error" role="alert">
          {error}
        </p>
      )}
      <div className="confirm-dialog__buttons">
        <button type="button" className="button button--primary" disabled={creating || organization.state === 'loading'} onClick={() => void create()}>
          {creating ? translate('Creazione…') : translate('Crea progetto')}
        </button>
      </div>
    </DashboardDialog>
  );
}
