// The names of the kinds of object an issue can be linked to.
import { translate } from '../../../i18n';

export const LINK_TYPE_LABELS: Readonly<Record<string, () => string>> = Object.freeze({
  device: () => translate('Dispositivo'),
  connection: () => translate('Cavo'),
  rack: () => 'Rack',
  zone: () => translate('Zona'),
});
