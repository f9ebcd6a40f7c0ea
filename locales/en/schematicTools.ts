// English texts of the schematic's sidebar tabs, rail popovers and phone view panel.
import type { MessageTable } from '../../src/i18n/translate';

export const SCHEMATIC_TOOLS_MESSAGES: MessageTable = {
  'Sidebar': 'Sidebar',
  'Zoom': 'Zoom',
  'Alcuni elementi sono nascosti o attenuati dai filtri visivi': 'Some items are hidden or dimmed by the view filters',
  'Mostra tutto (rimuove i filtri visivi)': 'Show all (removes the view filters)',
  'Vista: qualità di visualizzazione, filtri visivi, viste salvate, navigatore': 'View: display quality, view filters, saved views, navigator',
  'Vista {0}': 'View {0}',
};
