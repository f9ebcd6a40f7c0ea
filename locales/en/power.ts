// English for the power figures of a device: its PoE card and its heat load.
import type { MessageTable } from '../../src/i18n/translate';

export const POWER_MESSAGES: MessageTable = {
  // PoE card
  PoE: 'PoE',
  'Budget: {0} W · In uso: {1} W · Disponibile: {2} W': 'Budget: {0} W · In use: {1} W · Available: {2} W',
  '⚠ Budget PoE superato': '⚠ PoE budget exceeded',
  'Richiesta:': 'Required:',
  'W · Sorgente:': 'W · Source:',
  '· Stato:': '· Status:',
  'Nessuna sorgente': 'No source',
  '⚠ Nessuna sorgente PoE raggiungibile': '⚠ No reachable PoE source',
  // Heat load
  Termico: 'Thermal',
  '{0} W · {1} BTU/h': '{0} W · {1} BTU/h',
  'Stimato da assorbimento PoE': 'Estimated from PoE draw',
  'Potenza max dispositivo': 'Device maximum power',
};
