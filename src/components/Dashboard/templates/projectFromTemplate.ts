// A new project from a template: the empty project with the organization's standards, the
// template's content over it, a fresh lifecycle and a log that names only the template.
import { translate } from '../../../i18n';
import type { Actor } from '../../../project/neighbours';
import { emptyProjectBundle, isRecord } from '../../../storage';
import { sanitizeOrganizationDefaults, TITLE_BLOCK_DEFAULT_KEYS, type OrganizationDefaults } from './organizationDefaults';
import type { ProjectTemplate } from './projectTemplate';

const DEFAULT_SETTINGS = ['cableNumberingMode', 'codeFormat', 'tricicloBlockSize', 'localCableTagEnabled'] as const;
const MAX_AUDIT_TEXT = 120;

/** The organization's settings over the bundle's; the template's, applied afterwards, win over both. */
export function applyOrganizationDefaults<B extends Record<string, unknown>>(bundle: B, defaults: unknown): B {
  const clean = sanitizeOrganizationDefaults(defaults);
  const next: Record<string, unknown> = { ...bundle };
  for (const key of DEFAULT_SETTINGS) if (clean[key] !== undefined) next[key] = structuredClone(clean[key]);
  if (clean.titleBlock) next.titleBlock = { ...(isRecord(bundle.titleBlock) ? bundle.titleBlock : {}), ...clean.titleBlock };
  return next as B;
}

/**
 * Every saved title block has the company fields, most of them blank: a blank one says nothing, so
 * the organization's value for it stays.
 */
function withoutBlankDefaults(titleBlock: Record<string, unknown>): Record<string, unknown> {
  const own = { ...titleBlock };
  for (const key of TITLE_BLOCK_DEFAULT_KEYS) if (typeof own[key] === 'string' && (own[key] as string).trim() === '') delete own[key];
  return own;
}

export interface FromTemplateOptions {
  name: string;
  now?: Date | number;
  actor: Actor;
  organizationDefaults?: OrganizationDefaults | null;
  /** The audit seed; the creation time in base 36 when not given. */
  seed?: string;
}

export function projectFromTemplate(template: Pick<ProjectTemplate, 'id' | 'name' | 'version' | 'content'>, options: FromTemplateOptions): Record<string, unknown> {
  const nowMs = new Date(options.now ?? Date.now()).getTime();
  const at = new Date(nowMs).toISOString();
  const base = applyOrganizationDefaults(emptyProjectBundle(), options.organizationDefaults ?? {});
  const content = isRecord(template.content) ? structuredClone(template.content) : {};
  const bundle: Record<string, unknown> = { ...base };
  // Only the keys a project has: content is outside data.
  for (const key of Object.keys(base)) if (key !== 'titleBlock' && Object.prototype.hasOwnProperty.call(content, key)) bundle[key] = content[key];
  bundle.titleBlock = {
    ...(base.titleBlock as Record<string, unknown>),
    ...(isRecord(content.titleBlock) ? withoutBlankDefaults(content.titleBlock) : {}),
    projectName: options.name.trim(),
  };
  bundle.lifecycle = { state: 'draft', since: at, by: options.actor, note: null };
  bundle.revisions = [];
  bundle.issues = [];
  bundle.attachments = [];
  const templateName = String(template.name ?? '').slice(0, MAX_AUDIT_TEXT);
  bundle.auditEvents = [
    {
      id: `evt-${options.seed ?? nowMs.toString(36)}-tpl`,
      at,
      actor: options.actor,
      type: 'project_created_from_template',
      domain: 'project',
      target: { type: 'project', id: null, label: templateName },
      summary: translate('Progetto creato dal modello "{0}"', [templateName]),
      meta: { templateId: template.id ?? null, templateVersion: template.version },
    },
  ];
  return bundle;
}
