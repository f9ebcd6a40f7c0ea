import { translate } from '../../i18n';
import { isDesktop, isStoreBuild } from '../../utils/runtimeInfo';

export const DASHBOARD_SECTION_IDS = ['projects', 'library', 'organizations', 'clients', 'preferences', 'profile', 'updates', 'support', 'about'] as const;
export type DashboardSection = (typeof DASHBOARD_SECTION_IDS)[number];

export const DASHBOARD_SECTIONS: ReadonlyArray<{ id: DashboardSection; label: string }> = Object.freeze([
  { id: 'projects', label: translate('Progetti') },
  { id: 'library', label: translate('Libreria dispositivi') },
  { id: 'organizations', label: translate('Organizzazione') },
  { id: 'clients', label: translate('Clienti') },
  { id: 'preferences', label: translate('Preferenze') },
  { id: 'profile', label: translate('Profilo') },
  { id: 'updates', label: translate('Aggiornamenti') },
  { id: 'support', label: translate('Supporto') },
  { id: 'about', label: translate('Informazioni') },
]);

// The sections whose views are part of the program; each further section joins this list in the
// change that mounts its view, so nothing links to a section that cannot be shown.
const MOUNTED_SECTIONS: ReadonlySet<string> = new Set<DashboardSection>(['projects', 'library', 'organizations', 'clients', 'preferences', 'profile', 'updates', 'support', 'about']);

/** Updates come from the desktop app itself, and a store build leaves them to the store. */
export function isSectionAvailable(section: string): boolean {
  if (!MOUNTED_SECTIONS.has(section)) return false;
  if (section === 'updates') return isDesktop() && !isStoreBuild();
  return true;
}

export function availableSection(section: DashboardSection): DashboardSection {
  return isSectionAvailable(section) ? section : 'projects';
}
