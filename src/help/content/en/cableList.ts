// English help for the cableList area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Cable Schedule',
  intro: 'The cable table: tags, ends, types, lengths and installation status.',
  features: {
    'cableList.table': {
      title: 'Browse the cable table',
      where: 'Cable Schedule › “Search code, device, zone, type...”',
      text: 'One row per cable: tag, from/to with device and port, type, length and installation status. Search by tag, device, zone or type; select several rows to edit them together.',
      keywords: ['cable list', 'cable table', 'cable tag', 'from to', 'length', 'wiring'],
    },
    'cableList.views': {
      title: 'Save a view of the table',
      where: 'Cable Schedule › “👁 Views” › “Save view”',
      text: 'A view remembers filters, columns and grouping: save one for each job, such as the cables still to pull in one zone, and bring it back with one click.',
      keywords: ['saved view', 'saved filters', 'preset', 'table layout', 'recall'],
    },
    'cableList.filters': {
      title: 'Filter and group cables',
      where: 'Cable Schedule › “Filter column” / “Group:”',
      text: 'Each column’s filter picks the values to show; “Group:” splits the table by zone, type or installation status. A filtered column is marked, so you always know what is hidden.',
      keywords: ['filter', 'group by', 'by zone', 'by type', 'installation status', 'hide rows'],
    },
    'cableList.export': {
      title: 'Export or print the Cable Schedule',
      where: 'Cable Schedule › “Export / Print Cable Schedule”',
      text: 'Export to CSV, Excel or PDF, or print, the visible cables or only the selected ones, with the columns you choose. Logo, project and client come from the title block.',
      keywords: ['export', 'excel', 'csv', 'pdf', 'print', 'cable list', 'labels'],
    },
  },
};

export default content;
