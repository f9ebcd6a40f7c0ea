// Whether a help feature can be opened from where the user stands, and if not, why.
import { translate } from '../../i18n';
import type { DashboardSection } from '../../components/CommandPalette/dashboardSections';
import type { ViewId } from '../../components/Workspace/views';
import type { HelpFeature, HelpRequirement } from '../catalogue';

/** What the current screen knows about the user and the place, gathered when it is asked. */
export interface LiveContext {
  isDesktop: boolean;
  isStoreBuild: boolean;
  signedIn: boolean;
  inProject: boolean;
  organization: boolean;
  ownerOrAdmin: boolean;
  cloudProject?: boolean;
  projectOwner?: boolean;
  can?: (permission: string) => boolean;
  sectionAvailable?: (section: string) => boolean;
}

export type AssistantAction = { type: 'project'; view: ViewId } | { type: 'dashboard'; section: DashboardSection };

export type Availability =
  | { kind: 'go'; action: AssistantAction }
  | { kind: 'blocked'; tags: HelpRequirement[] }
  | { kind: 'none'; note: 'no-view' | 'open-project' | 'other-screen' };

const PROJECT_ONLY = (tag: HelpRequirement) => tag === 'cloud-project' || tag === 'project-owner' || tag.startsWith('can:');

function satisfied(tag: HelpRequirement, live: LiveContext): boolean {
  if (tag === 'desktop') return live.isDesktop;
  if (tag === 'not-store-build') return !live.isStoreBuild;
  if (tag === 'signed-in') return live.signedIn;
  if (tag === 'cloud-project') return live.cloudProject === true;
  if (tag === 'organization') return live.organization;
  if (tag === 'project-owner') return live.projectOwner === true;
  if (tag === 'owner-or-admin') return live.ownerOrAdmin;
  if (tag.startsWith('can:')) return live.can?.(tag.slice(4)) === true;
  return false;
}

export function featureAvailability(feature: Pick<HelpFeature, 'destination' | 'requires'>, live: LiveContext): Availability {
  const destination = feature.destination as HelpFeature['destination'] | undefined;
  if (!destination) return { kind: 'none', note: 'no-view' };
  if (destination.scope === 'project') {
    if (!live.inProject) return { kind: 'none', note: 'open-project' };
    if (!destination.view) return { kind: 'none', note: 'no-view' };
  } else if (destination.scope === 'dashboard') {
    if (live.inProject) return { kind: 'none', note: 'other-screen' };
  } else {
    return { kind: 'none', note: 'no-view' };
  }

  const tags = feature.requires.filter((tag) => !(live.inProject === false && PROJECT_ONLY(tag))).filter((tag) => !satisfied(tag, live));
  if (destination.scope === 'dashboard' && live.sectionAvailable && !live.sectionAvailable(destination.section)) {
    // A section this build lacks: the desktop's store edition leaves it out, the web app has none of it.
    const missing: HelpRequirement = live.isDesktop ? 'not-store-build' : 'desktop';
    if (!tags.includes(missing)) tags.push(missing);
  }
  if (tags.length > 0) return { kind: 'blocked', tags };
  return destination.scope === 'project' ? { kind: 'go', action: { type: 'project', view: destination.view! } } : { kind: 'go', action: { type: 'dashboard', section: destination.section } };
}

export function blockedReason(tag: HelpRequirement): string {
  if (tag === 'desktop') return translate('Solo app desktop');
  if (tag === 'cloud-project') return translate('Solo progetti cloud');
  if (tag === 'organization') return translate('Solo organizzazioni');
  if (tag === 'not-store-build') return translate('Non disponibile nella versione Microsoft Store');
  if (tag === 'signed-in') return translate('Serve l’accesso con un account');
  if (tag === 'owner-or-admin') return translate('Solo proprietari e amministratori dell’organizzazione');
  if (tag === 'project-owner') return translate('Solo il proprietario del progetto');
  return translate('Il tuo ruolo nel progetto non lo consente');
}
