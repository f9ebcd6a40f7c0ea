// An organization's project standards and templates in the cloud. Offline, or on a backend that
// lacks these tables, every call fails at once with a text that says so; the rest of the
// organization keeps working.
import { translate } from '../../../i18n';
import { CloudError, toCloudError } from '../../../storage/cloud/cloudError';
import { supabase, type CloudClient } from '../../../storage/cloud/client';
import { readAllPages, type Row } from '../../../storage/cloud/rows';
import { sanitizeOrganizationDefaults, type OrganizationDefaults } from '../templates/organizationDefaults';

export interface OrganizationStandards {
  defaults: OrganizationDefaults;
  defaultTemplateId: string | null;
  updatedAt: string | null;
}

export interface OrganizationTemplateSummary {
  id: string;
  organizationId: string;
  name: string;
  description: string;
  sizeBytes: number;
  createdAt: string | null;
  updatedAt: string | null;
}

/** What the storage needs of a template; its format and checks belong to the templates. */
export interface StoredTemplate {
  name: string;
  description?: string | null;
}

export type TemplateValidation<T> = { ok: true; template: T } | { ok: false; error: string };

const TEMPLATE_SUMMARY_SELECT = 'id, organization_id, name, description, size_bytes, created_by, created_at, updated_at';
const TABLE_MISSING_CODES = new Set(['PGRST205', '42P01']);

const text = (value: unknown): string | null => (typeof value === 'string' ? value : null);

function storageError(error: unknown): CloudError {
  const code = typeof error === 'object' && error !== null ? (error as { code?: unknown }).code : undefined;
  if (typeof code === 'string' && TABLE_MISSING_CODES.has(code)) {
    return new CloudError(translate('Standard e modelli di organizzazione non ancora disponibili su questo server.'), 'unsupported_schema');
  }
  return toCloudError(error);
}

export function templateSummaryFromRow(row: Row): OrganizationTemplateSummary {
  return {
    id: String(row.id),
    organizationId: String(row.organization_id),
    name: text(row.name) ?? '',
    description: text(row.description) ?? '',
    sizeBytes: typeof row.size_bytes === 'number' ? row.size_bytes : Number(row.size_bytes) || 0,
    createdAt: text(row.created_at),
    updatedAt: text(row.updated_at),
  };
}

/** A template's size as the organization page lists it: whole kilobytes, at least one. */
export function templateSizeLabel(sizeBytes: number): string {
  return translate('{0} KB', [String(Math.max(1, Math.round(sizeBytes / 1024)))]);
}

export function createOrganizationStandardsApi(client: CloudClient, isOnline: () => boolean = () => navigator.onLine !== false) {
  /** Runs one storage call behind the offline guard, with the table-missing mapping. */
  async function guarded<T>(call: () => PromiseLike<{ data: T; error: unknown }>): Promise<T> {
    if (!isOnline()) {
      throw new CloudError(translate('Sei offline: standard e modelli dell’organizzazione non sono disponibili (i modelli di questo dispositivo sì).'), 'network');
    }
    let answer: { data: T; error: unknown };
    try {
      answer = await call();
    } catch (error) {
      throw storageError(error);
    }
    if (answer.error) throw storageError(answer.error);
    return answer.data;
  }

  return {
    async getOrganizationStandards(organizationId: string): Promise<OrganizationStandards> {
      const row = await guarded(() =>
        client.from('organization_standards').select('organization_id, defaults, default_template_id, updated_at').eq('organization_id', organizationId).maybeSingle<Row>(),
      );
      return {
        defaults: sanitizeOrganizationDefaults(row?.defaults),
        defaultTemplateId: text(row?.default_template_id),
        updatedAt: text(row?.updated_at),
      };
    },

    async saveOrganizationStandards(organizationId: string, defaults: OrganizationDefaults, defaultTemplateId: string | null): Promise<void> {
      const row = await guarded(() =>
        client
          .from('organization_standards')
          .upsert(
            { organization_id: organizationId, defaults: sanitizeOrganizationDefaults(defaults), default_template_id: defaultTemplateId },
            { onConflict: 'organization_id' },
          )
          .select('organization_id')
          .maybeSingle<Row>(),
      );
      if (!row) throw new CloudError(translate('Non hai i permessi per modificare gli standard di questa organizzazione.'), 'rls');
    },

    async listOrganizationTemplates(organizationId: string): Promise<OrganizationTemplateSummary[]> {
      const rows = await guarded(async () => ({
        data: await readAllPages<Row>(
          (from, to) =>
            client
              .from('organization_project_templates')
              .select(TEMPLATE_SUMMARY_SELECT, { count: 'exact' })
              .eq('organization_id', organizationId)
              .order('name', { ascending: true })
              .order('id', { ascending: true })
              .range(from, to),
          { mapError: storageError },
        ),
        error: null,
      }));
      return rows.map(templateSummaryFromRow);
    },

    /** The stored template with the row's id, as `validate` judges it. */
    async getOrganizationTemplate<T>(templateId: string, validate: (value: unknown) => TemplateValidation<T>): Promise<TemplateValidation<T>> {
      const row = await guarded(() => client.from('organization_project_templates').select('id, template').eq('id', templateId).maybeSingle<Row>());
      if (!row) return { ok: false, error: translate('Modello non trovato o non più accessibile.') };
      const stored = typeof row.template === 'object' && row.template !== null ? row.template : {};
      return validate({ ...stored, id: String(row.id) });
    },

    async createOrganizationTemplate(organizationId: string, template: StoredTemplate): Promise<OrganizationTemplateSummary> {
      const row = await guarded(() =>
        client
          .from('organization_project_templates')
          .insert({ organization_id: organizationId, name: template.name, description: template.description || null, template })
          .select(TEMPLATE_SUMMARY_SELECT)
          .single<Row>(),
      );
      return templateSummaryFromRow(row ?? {});
    },

    async deleteOrganizationTemplate(templateId: string): Promise<void> {
      const rows = await guarded(() => client.from('organization_project_templates').delete().eq('id', templateId).select('id'));
      if (!Array.isArray(rows) || rows.length === 0) {
        throw new CloudError(translate('Non hai i permessi per eliminare questo modello (o non esiste più).'), 'rls');
      }
    },
  };
}

export type OrganizationStandardsApi = ReturnType<typeof createOrganizationStandardsApi>;

export const {
  getOrganizationStandards,
  saveOrganizationStandards,
  listOrganizationTemplates,
  getOrganizationTemplate,
  createOrganizationTemplate,
  deleteOrganizationTemplate,
} = createOrganizationStandardsApi(supabase);
