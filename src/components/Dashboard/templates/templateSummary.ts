// One short line per template group, telling the user what each check box would copy.
import { translate, translatePlural } from '../../../i18n';
import type { TemplateGroup } from './projectTemplate';

const countOf = (bundle: Record<string, unknown>, key: string): number => (Array.isArray(bundle[key]) ? (bundle[key] as unknown[]).length : 0);
const joined = (parts: string[]) => parts.join(' · ');

export function templateGroupSummary(bundle: Record<string, unknown>): Record<TemplateGroup, string> {
  const n = (key: string) => countOf(bundle, key);
  const titleBlock = (bundle.titleBlock ?? {}) as { drawnBy?: unknown };
  const drawnBy = typeof titleBlock.drawnBy === 'string' ? titleBlock.drawnBy.trim() : '';
  const mode = typeof bundle.cableNumberingMode === 'string' && bundle.cableNumberingMode !== '' ? bundle.cableNumberingMode : 'zone';
  return {
    structure: joined([
      translatePlural(n('zones'), '{n} zona', '{n} zone'),
      translatePlural(n('floors'), '{n} piano', '{n} piani'),
      translatePlural(n('racks'), '{n} rack', '{n} rack'),
      translatePlural(n('dinPanels'), '{n} quadro', '{n} quadri'),
    ]),
    layouts: translatePlural(n('drawings'), '{n} planimetria', '{n} planimetrie'),
    equipment: joined([
      translatePlural(n('devices'), '{n} dispositivo', '{n} dispositivi'),
      translatePlural(n('connections'), '{n} cavo', '{n} cavi'),
      translatePlural(n('kitInstances'), '{n} kit', '{n} kit'),
    ]),
    network: joined([translatePlural(n('vlans'), '{n} VLAN', '{n} VLAN'), translatePlural(n('subnets'), '{n} subnet', '{n} subnet')]),
    conventions: joined([mode, translatePlural(n('physicalCableTypes'), '{n} tipo di cavo', '{n} tipi di cavo')]),
    printAreas: translatePlural(n('captureWindows'), '{n} area', '{n} aree'),
    titleBlock: drawnBy !== '' ? translate('redatto da {0}', [drawnBy]) : translate('campi aziendali'),
  };
}
