// Project templates: a copy of a project's structure (zones, racks, plans, devices and cables,
// network plan, conventions, print areas, the company's title block fields) without its history,
// its site state or its identity.
import { sourceText, translate } from '../../../i18n';
import { isRecord, sanitizeBundleArrays } from '../../../storage';
import { randomUuid } from '../../../utils/randomIds';

export const TEMPLATE_FORMAT = 'quorl-project-template';
export const TEMPLATE_VERSION = 1;

export const TEMPLATE_GROUPS = ['structure', 'layouts', 'equipment', 'network', 'conventions', 'printAreas', 'titleBlock'] as const;
export type TemplateGroup = (typeof TEMPLATE_GROUPS)[number];
export type TemplateInclude = Record<TemplateGroup, boolean>;

/** The project keys each group copies. */
export const TEMPLATE_GROUP_KEYS: Readonly<Record<TemplateGroup, ReadonlyArray<string>>> = {
  structure: ['zones', 'floors', 'racks', 'dinPanels'],
  layouts: ['drawings', 'deviceLayoutZones', 'deviceLayoutFloors', 'deviceLayoutRoutes', 'deviceLayoutJunctions', 'deviceLayoutDimensions'],
  equipment: ['devices', 'connections', 'kitInstances', 'rackAccessories', 'dinPanelAccessories', 'deviceTypeFallbacks'],
  network: ['vlans', 'subnets'],
  conventions: ['cableNumberingMode', 'codeFormat', 'tricicloBlockSize', 'localCableTagEnabled', 'physicalCableTypes'],
  printAreas: ['captureWindows'],
  titleBlock: ['titleBlock'],
};

/** Italian labels of the save dialog; shown through `translate`. */
export const TEMPLATE_GROUP_LABELS: Readonly<Record<TemplateGroup, string>> = {
  structure: sourceText('Struttura: zone, piani, rack, quadri elettrici'),
  layouts: sourceText('Planimetrie e impostazione Device Layout'),
  equipment: sourceText('Dispositivi, cavi e kit (con i tipi dispositivo necessari)'),
  network: sourceText('Piano di rete: VLAN e subnet'),
  conventions: sourceText('Convenzioni: numerazione e formato codici cavo, tipi di cavo fisico'),
  printAreas: sourceText('Aree di stampa dello schema'),
  titleBlock: sourceText('Cartiglio: campi aziendali (redatto da, logo, scala)'),
};

/** What a template never carries, as the save dialog lists it; shown through `translate`. */
export const NEVER_INCLUDED = [
  sourceText('Cronologia attività (audit) e revisioni'),
  sourceText('Ciclo di vita: il nuovo progetto parte in Bozza'),
  sourceText('Issue / punch list'),
  sourceText('Allegati (metadati e file)'),
  sourceText('Stato di commissioning di dispositivi e cavi, test e verifiche'),
  sourceText('Valori di rete osservati in campo (IP osservati)'),
  sourceText('Collegamento cloud, proprietario, organizzazione'),
  sourceText('Campi di cantiere del cartiglio (nome progetto, cliente, luogo, data, revisione, n. disegno, logo cliente)'),
] as const;

/** Title block fields that describe one site, emptied in a template. */
const SITE_TEXT_FIELDS = ['projectName', 'client', 'location', 'date', 'revision', 'drawingNumber', 'orderNumber', 'cadFile', 'revisionNote'] as const;
/** The customer's logo, inline or as a stored file: it belongs to the site too. */
const SITE_LOGO_FIELDS = ['customerLogoDataUrl', 'customerLogoFileId'] as const;

const DEVICE_SITE_FIELDS = ['commissioning', 'commissioningStatus', 'fieldData'] as const;
const CONNECTION_SITE_FIELDS = ['installStatus', 'terminationStatus', 'labelStatus', 'verifyStatus', 'verifiedAt', 'verifiedBy', 'testStatus', 'testRecords'] as const;
const INTERFACE_SITE_FIELDS = ['observedIp', 'updatedAt', 'updatedBy'] as const;

const MAX_NAME = 120;
const MAX_DESCRIPTION = 1000;

export type TemplateContent = Record<string, unknown>;

export interface ProjectTemplate {
  format: typeof TEMPLATE_FORMAT;
  version: number;
  id: string | null;
  name: string;
  description: string;
  sourceName: string;
  createdAt: string;
  include: TemplateInclude;
  content: TemplateContent;
}

export type TemplateValidation = { ok: true; template: ProjectTemplate } | { ok: false; error: string };

export const newTemplateId = (): string => `tpl-${randomUuid()}`;

const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');
const withoutKeys = (record: Record<string, unknown>, keys: ReadonlyArray<string>) => {
  for (const key of keys) delete record[key];
};

export const allGroupsIncluded = (): TemplateInclude => Object.fromEntries(TEMPLATE_GROUPS.map((g) => [g, true])) as TemplateInclude;

/** Segments lose their laying status; one left with no override of its own is dropped. */
function scrubSegments(owner: Record<string, unknown>): void {
  if (!Array.isArray(owner.segments)) return;
  owner.segments = owner.segments.filter((segment) => {
    if (!isRecord(segment) || !isRecord(segment.overrides)) return true;
    delete segment.overrides.installStatus;
    return Object.keys(segment.overrides).length > 0;
  });
}

/** Removes the state of one site from template content, in place, and returns it. */
export function scrubTemplateContent<C extends TemplateContent>(content: C): C {
  const records = (key: string) => (Array.isArray(content[key]) ? (content[key] as unknown[]).filter(isRecord) : []);
  for (const device of records('devices')) withoutKeys(device, DEVICE_SITE_FIELDS);
  for (const connection of records('connections')) {
    withoutKeys(connection, CONNECTION_SITE_FIELDS);
    scrubSegments(connection);
    // A branch's segments carry its laying status the same way.
    if (Array.isArray(connection.toEndpoints)) for (const branch of connection.toEndpoints.filter(isRecord)) scrubSegments(branch);
  }
  for (const networkInterface of records('networkInterfaces')) {
    withoutKeys(networkInterface, INTERFACE_SITE_FIELDS);
    networkInterface.observedIp = '';
  }
  return content;
}

function clearSiteFields(titleBlock: Record<string, unknown>): Record<string, unknown> {
  for (const field of SITE_TEXT_FIELDS) if (field in titleBlock) titleBlock[field] = '';
  for (const field of SITE_LOGO_FIELDS) if (field in titleBlock) titleBlock[field] = null;
  return titleBlock;
}

export interface BuildTemplateOptions {
  id?: string;
  name?: string;
  description?: string;
  include?: TemplateInclude;
  sourceName?: string;
  now?: Date | number;
}

export function buildProjectTemplate(bundle: Record<string, unknown>, options: BuildTemplateOptions = {}): ProjectTemplate {
  const include = Object.fromEntries(
    TEMPLATE_GROUPS.map((group) => [group, options.include === undefined ? true : options.include[group] === true]),
  ) as TemplateInclude;
  const content: TemplateContent = {};
  for (const group of TEMPLATE_GROUPS) {
    if (!include[group]) continue;
    for (const key of TEMPLATE_GROUP_KEYS[group]) if (key in bundle) content[key] = structuredClone(bundle[key]);
  }
  if (include.network && include.equipment) {
    for (const key of ['networkInterfaces', 'switchPorts']) content[key] = structuredClone(Array.isArray(bundle[key]) ? bundle[key] : []);
  }
  scrubTemplateContent(content);
  if (include.titleBlock && isRecord(content.titleBlock)) clearSiteFields(content.titleBlock);

  const name = textOf(options.name).trim().slice(0, MAX_NAME);
  return {
    format: TEMPLATE_FORMAT,
    version: TEMPLATE_VERSION,
    id: options.id ?? newTemplateId(),
    name: name === '' ? translate('Modello di progetto') : name,
    description: textOf(options.description).trim().slice(0, MAX_DESCRIPTION),
    sourceName: textOf(options.sourceName).slice(0, MAX_NAME),
    createdAt: new Date(options.now ?? Date.now()).toISOString(),
    include,
    content,
  };
}

/** Every template, from this device or from an organization, passes here before it is used. */
export function validateProjectTemplate(value: unknown): TemplateValidation {
  if (!isRecord(value) || value.format !== TEMPLATE_FORMAT) return { ok: false, error: translate('Non è un modello di progetto Quorl.') };
  const version = value.version;
  if (typeof version !== 'number' || !Number.isInteger(version) || version < 1) {
    return { ok: false, error: translate('Modello non valido: versione mancante.') };
  }
  if (version > TEMPLATE_VERSION) return { ok: false, error: translate('Modello creato da una versione più recente di Quorl: aggiorna l’app per usarlo.') };
  if (!isRecord(value.content)) return { ok: false, error: translate('Modello non valido: contenuto mancante.') };
  const content = scrubTemplateContent(sanitizeBundleArrays(structuredClone(value.content)));
  return { ok: true, template: { ...(value as unknown as ProjectTemplate), content } };
}
