// English texts of the schematic's sidebar tabs, rail popovers and phone view panel.
import type { MessageTable } from '../../src/i18n/translate';

export const SCHEMATIC_TOOLS_MESSAGES: MessageTable = {
  'Sidebar': 'Sidebar',
};
