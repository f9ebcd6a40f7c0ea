// The program's own documentation of its features: 24 areas, each with an Italian and an English
// text module and a feature map, loaded only when a reader asks for them so that no help text
// weighs on the first screen.
import type { DashboardSection } from '../components/CommandPalette/dashboardSections';
import type { ViewId } from '../components/Workspace/views';

export type HelpRequirement =
  | 'desktop'
  | 'not-store-build'
  | 'signed-in'
  | 'cloud-project'
  | 'organization'
  | 'owner-or-admin'
  | 'project-owner'
  | `can:${string}`;

/** Where a feature lives: a start-page section, or a view of the open project (none: any view). */
export type HelpDestination = { scope: 'dashboard'; section: DashboardSection } | { scope: 'project'; view?: ViewId };

export interface HelpAreaRow {
  id: string;
  destination: HelpDestination;
  requires?: readonly HelpRequirement[];
}

const dashboard = (section: DashboardSection): HelpDestination => ({ scope: 'dashboard', section });
const project = (view?: ViewId): HelpDestination => (view ? { scope: 'project', view } : { scope: 'project' });

export const HELP_AREAS: ReadonlyArray<HelpAreaRow> = Object.freeze([
  { id: 'search', destination: dashboard('projects') },
  { id: 'account', destination: dashboard('profile') },
  { id: 'preferences', destination: dashboard('preferences') },
  { id: 'about', destination: dashboard('about') },
  { id: 'updates', destination: dashboard('updates') },
  { id: 'projects', destination: dashboard('projects') },
  { id: 'library', destination: dashboard('library') },
  { id: 'organizations', destination: dashboard('organizations') },
  { id: 'clients', destination: dashboard('clients') },
  { id: 'support', destination: dashboard('support') },
  { id: 'overview', destination: project('overview') },
  { id: 'field', destination: project('field') },
  { id: 'history', destination: project('history') },
  { id: 'proposals', destination: project('proposals'), requires: ['cloud-project'] },
  { id: 'schematic', destination: project('schematic') },
  { id: 'frontPanel', destination: project('frontPanel') },
  { id: 'network', destination: project('network') },
  { id: 'equipmentSchedule', destination: project('equipmentSchedule') },
  { id: 'deviceLayout', destination: project('deviceLayout') },
  { id: 'rack', destination: project('rack') },
  { id: 'dinPanels', destination: project('dinPanels') },
  { id: 'cableList', destination: project('cableList') },
  { id: 'commissioning', destination: project('commissioning') },
  // The export menu belongs to every view, so its features open no screen of their own.
  { id: 'export', destination: project() },
]);

export interface HelpFeatureText {
  title: string;
  where: string;
  text: string;
  keywords: readonly string[];
}

/** The default export of `./content/<language>/<area>.ts`. */
export interface HelpAreaContent {
  title: string;
  intro: string;
  features: Readonly<Record<string, HelpFeatureText>>;
}

export interface HelpMapEntry {
  id: string;
  requires?: readonly HelpRequirement[];
  destination?: HelpDestination;
  /** The source file and visible text of the control the feature documents; checked by the tests. */
  refs: ReadonlyArray<{ file: string; text: string }>;
}

/** The default export of `./map/<area>.ts`. */
export interface HelpFeatureMap {
  features: readonly HelpMapEntry[];
}

export interface HelpFeature extends HelpFeatureText {
  id: string;
  requires: HelpRequirement[];
  destination: HelpDestination;
}

export interface HelpArea {
  id: string;
  title: string;
  intro: string;
  language: string;
  destination: HelpDestination;
  requires: HelpRequirement[];
  features: HelpFeature[];
}

export interface HelpCatalogue {
  areas: HelpArea[];
  fallbackLanguages: string[];
  failedAreas: string[];
}

export const HELP_CATALOGUE_UNAVAILABLE = 'help-catalogue-unavailable';

/** Module path → loader, in the shape of `import.meta.glob`. */
export type HelpModuleSource = Readonly<Record<string, () => Promise<unknown>>>;

const HELP_MODULES: HelpModuleSource = import.meta.glob(['./content/*/*.ts', './map/*.ts']);

export const contentPath = (language: string, area: string): string => `./content/${language}/${area}.ts`;
export const mapPath = (area: string): string => `./map/${area}.ts`;

/** Whether an area's help is part of this build at all; a screen still being built has none yet. */
export const hasHelpArea = (area: string, modules: HelpModuleSource = HELP_MODULES): boolean => mapPath(area) in modules;

/** Only Italian and English are written; any other interface language reads English first. */
export function helpLanguages(language: string): string[] {
  return [...new Set([language, 'en', 'it'])];
}

/** A module's default export, or null for a module that is absent, fails or exports nothing. */
async function loadDefault(path: string, modules: HelpModuleSource): Promise<unknown> {
  const load = modules[path];
  if (!load) return null;
  try {
    const loaded = (await load()) as { default?: unknown } | null;
    return loaded?.default ?? null;
  } catch {
    return null;
  }
}

export async function loadHelpContent(area: string, language: string, modules: HelpModuleSource = HELP_MODULES): Promise<{ language: string; content: HelpAreaContent } | null> {
  for (const candidate of helpLanguages(language)) {
    const content = await loadDefault(contentPath(candidate, area), modules);
    if (content) return { language: candidate, content: content as HelpAreaContent };
  }
  return null;
}

async function loadFeatureMap(area: string, modules: HelpModuleSource): Promise<HelpFeatureMap | null> {
  const map = (await loadDefault(mapPath(area), modules)) as Partial<HelpFeatureMap> | null;
  return map && Array.isArray(map.features) ? (map as HelpFeatureMap) : null;
}

/** One area's texts and each feature's own requirements (the area's are not merged in here). */
export async function loadHelpArea(
  area: string,
  language: string,
  modules: HelpModuleSource = HELP_MODULES,
): Promise<{ language: string; content: HelpAreaContent; requires: Record<string, HelpRequirement[]> } | null> {
  const [loaded, map] = await Promise.all([loadHelpContent(area, language, modules), loadFeatureMap(area, modules)]);
  if (!loaded || !map) return null;
  const requires: Record<string, HelpRequirement[]> = {};
  for (const entry of map.features) requires[entry.id] = [...(entry.requires ?? [])];
  return { ...loaded, requires };
}

function buildArea(row: HelpAreaRow, language: string, content: HelpAreaContent, map: HelpFeatureMap): HelpArea {
  const areaRequires = [...(row.requires ?? [])];
  const features: HelpFeature[] = [];
  for (const entry of map.features) {
    const text = content.features?.[entry.id];
    if (!text) continue;
    features.push({
      id: entry.id,
      title: text.title,
      where: text.where,
      text: text.text,
      keywords: text.keywords,
      requires: [...new Set([...areaRequires, ...(entry.requires ?? [])])],
      destination: entry.destination ?? row.destination,
    });
  }
  return { id: row.id, title: content.title, intro: content.intro, language, destination: row.destination, requires: areaRequires, features };
}

/** Built anew on every call: each reader keeps its own copy for as long as it needs it. */
export async function loadHelpCatalogue(language: string, modules: HelpModuleSource = HELP_MODULES): Promise<HelpCatalogue> {
  const loads = await Promise.all(HELP_AREAS.map((row) => Promise.all([loadHelpContent(row.id, language, modules), loadFeatureMap(row.id, modules)])));
  const catalogue: HelpCatalogue = { areas: [], fallbackLanguages: [], failedAreas: [] };
  HELP_AREAS.forEach((row, index) => {
    const [loaded, map] = loads[index];
    if (!loaded || !map) {
      catalogue.failedAreas.push(row.id);
      return;
    }
    if (loaded.language !== language && !catalogue.fallbackLanguages.includes(loaded.language)) catalogue.fallbackLanguages.push(loaded.language);
    catalogue.areas.push(buildArea(row, loaded.language, loaded.content, map));
  });
  if (catalogue.areas.length === 0) throw new Error(HELP_CATALOGUE_UNAVAILABLE);
  return catalogue;
}
