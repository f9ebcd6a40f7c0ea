// What the template dialogs need of an organization: its templates, its standards, and a place to
// save a new template. The organization's storage provides them; tests pass their own.
import type { OrganizationDefaults } from './organizationDefaults';
import type { ProjectTemplate, TemplateValidation } from './projectTemplate';

export interface TemplateOrganization {
  id: string;
  name: string;
  /** The user's role in the organization; only owners and admins save its templates. */
  myRole?: string;
}

export interface OrganizationTemplateEntry {
  id: string;
  name: string;
  description: string;
}

export interface OrganizationTemplateStore {
  listOrganizationTemplates: (organizationId: string) => Promise<ReadonlyArray<OrganizationTemplateEntry>>;
  getOrganizationTemplate: (templateId: string, validate: (value: unknown) => TemplateValidation) => Promise<TemplateValidation>;
  createOrganizationTemplate: (organizationId: string, template: ProjectTemplate) => Promise<unknown>;
  getOrganizationStandards: (organizationId: string) => Promise<{ defaults: OrganizationDefaults; defaultTemplateId: string | null }>;
}

export const canSaveOrganizationTemplates = (organization: TemplateOrganization): boolean =>
  organization.myRole === 'owner' || organization.myRole === 'admin';
