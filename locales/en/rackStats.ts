// English texts of a rack's power summary.
import type { MessageTable } from '../../src/i18n/translate';

export const RACK_STATS_MESSAGES: MessageTable = {
  'Budget PoE — {0}': 'PoE budget — {0}',
  'Carico termico': 'Heat load',
  'Ciabatte ({0}) — {n} presa': 'Power strips ({0}) — {n} outlet',
  'Ciabatte ({0}) — {n} prese': 'Power strips ({0}) — {n} outlets',
  'Ciabatte ({0}p, stima)': 'Power strips ({0} outlets, estimate)',
  'Dispositivi alimentati da cavo elettrico proprio, esclusi quelli alimentati via PoE da uno switch di questo rack':
    'Devices powered by their own mains cable, except those powered over PoE by a switch of this rack',
  'PoE {0}': 'PoE {0}',
  'Potenza totale': 'Total power',
  'Prese necessarie': 'Outlets needed',
  'mancano {0}': '{0} missing',
  '{0} BTU/h': '{0} BTU/h',
  '{0} W noti': '{0} W known',
  '{n} dispositivo senza dato termico': '{n} device without thermal data',
  '{n} dispositivi senza dato termico': '{n} devices without thermal data',
};
