// The texts of a kit's composition checks, and which component each check points at.
import { translate } from '../i18n';
import type { CompositeComponent } from '../library/types';
import type { KitTypeIssue } from '../project/kits';

export function kitIssueText(issue: KitTypeIssue): string {
  switch (issue.type) {
    case 'too-few-components':
      return translate('Servono almeno 2 componenti (attualmente {0}).', [issue.count]);
    case 'missing-role':
      return translate('Ruolo mancante.');
    case 'missing-device-type':
      return translate('Tipo dispositivo non selezionato.');
    case 'duplicate-role':
      return translate('Ruolo duplicato: "{0}".', [issue.role]);
    case 'self-reference':
      return translate('Un componente non può fare riferimento al prodotto stesso.');
    case 'composite-child':
      return translate('Il tipo selezionato è a sua volta un kit composito — non consentito.');
    case 'cycle':
      return translate('Riferimento ciclico rilevato tra le definizioni composite.');
    case 'unresolved-component':
      return translate('Tipo non disponibile: {0}', [issue.deviceTypeId]);
    default:
      return translate('Errore di validazione.');
  }
}

const roleKey = (role: unknown) => (typeof role === 'string' ? role.trim().toLowerCase() : '');

/** Whether an issue concerns the component at `index` (shown under its card rather than below the list). */
export function issueConcernsComponent(issue: KitTypeIssue, components: ReadonlyArray<CompositeComponent>, index: number, typeId: string): boolean {
  const component = components[index];
  if (!component) return false;
  switch (issue.type) {
    case 'missing-role':
    case 'missing-device-type':
      return issue.index === index;
    case 'duplicate-role':
      // The later cards repeat a role the first card already took.
      return roleKey(component.role) === roleKey(issue.role) && components.findIndex((c) => roleKey(c.role) === roleKey(issue.role)) < index;
    case 'self-reference':
      return component.deviceTypeId === typeId;
    case 'composite-child':
    case 'unresolved-component':
      return component.deviceTypeId === issue.deviceTypeId;
    default:
      return false;
  }
}

/** Issues tied to no component: shown below the list. */
export function listLevelIssues(issues: ReadonlyArray<KitTypeIssue>, components: ReadonlyArray<CompositeComponent>, typeId: string): KitTypeIssue[] {
  return issues.filter((issue) => !components.some((_c, i) => issueConcernsComponent(issue, components, i, typeId)));
}
