// The title of each field screen, shown in the header and in the back button.
import { translate } from '../../i18n';
import { issueLabel, textField } from '../Commissioning/issues';
import type { FieldRoute } from '../GoTo/fieldRoutes';
import type { FieldContext } from './fieldContext';

type TitleContext = Pick<FieldContext, 'deviceById' | 'connectionById' | 'rackById' | 'issueById' | 'zoneRowByKey' | 'network'>;

const LIST_TITLES: Readonly<Record<string, () => string>> = {
  home: () => translate('Campo'),
  zones: () => translate('Zone'),
  devices: () => translate('Dispositivi'),
  racks: () => 'Rack',
  search: () => translate('Cerca'),
  issues: () => 'Issue',
  network: () => translate('Rete'),
  history: () => translate('Cronologia'),
};

const orElse = (text: unknown, fallback: string): string => (typeof text === 'string' && text.trim() !== '' ? text : fallback);

export function fieldScreenTitle(route: FieldRoute, context: TitleContext): string {
  switch (route.screen) {
    case 'device':
      return orElse(context.deviceById.get(route.id)?.label, translate('Dispositivo'));
    case 'connection':
      return orElse(context.connectionById.get(route.id)?.code, translate('Cavo'));
    case 'rack':
      return orElse(context.rackById.get(route.id)?.name, 'Rack');
    case 'zone':
      return context.zoneRowByKey.get(route.id)?.label ?? translate('Zona');
    case 'issue': {
      const issue = context.issueById.get(route.id);
      return issue ? `${issueLabel(issue)} ${textField(issue, 'title')}`.trim() : 'Issue';
    }
    case 'subnet':
      return orElse(context.network.model.subnetsById.get(route.id)?.name, 'Subnet');
    case 'vlan': {
      const vlan = context.network.model.vlansById.get(route.id);
      return vlan ? translate('VLAN {0}', [vlan.number]) : 'VLAN';
    }
    default:
      return LIST_TITLES[route.screen]?.() ?? '';
  }
}

/** The word the not-found text names an object of a screen by. */
export function missingObjectNoun(screen: FieldRoute['screen']): string {
  switch (screen) {
    case 'device':
      return translate('Dispositivo');
    case 'connection':
      return translate('Cavo');
    case 'zone':
      return translate('Zona');
    case 'rack':
      return 'Rack';
    case 'issue':
      return 'Issue';
    case 'subnet':
      return 'Subnet';
    case 'vlan':
      return 'VLAN';
    default:
      return '';
  }
}
