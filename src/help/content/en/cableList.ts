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
      keywords: ['saved view', 'saved filters', 'preset', 'table layout', 'recall', 'remember filters', 'reuse', 'save filters', 'table settings'],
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
    'cableList.new-cable': {
      title: 'Add a cable from the table',
      where: 'Cable Schedule › “+ New cable”',
      text: 'Creates a cable by picking the device and port at each end, without going through the schematic. Its tag follows the project’s code format.',
      keywords: ['new cable', 'add cable', 'connection', 'insert row', 'wiring'],
    },
    'cableList.spare': {
      title: 'Record spare cables between two zones',
      where: 'Cable Schedule › “+ Spare cable”',
      text: 'Records spare capacity between two zones without tying it to devices: spare cables show up in the table, in exports and in installation counts.',
      keywords: ['spare', 'reserve', 'future use', 'pre-wiring', 'unused cable', 'route', 'extra cables', 'later', 'future', 'spare capacity'],
    },
    'cableList.code-format': {
      title: 'Decide how cable tags are built',
      where: 'Cable Schedule › “⚙ Code format”',
      text: 'Picks the parts of the cable tag: zone or floor initials, local label, numbering. It applies to new cables; existing ones change only if you ask.',
      keywords: ['tag format', 'cable code', 'numbering', 'format', 'labelling', 'naming convention', 'numbered', 'cable names', 'labels'],
    },
    'cableList.color-rules': {
      title: 'Colour rows by rules',
      where: 'Cable Schedule › “🎨 Colour rules”',
      text: 'Highlights rows that meet a condition, such as cables still to pull or of a given type, so you spot them at a glance.',
      keywords: ['colours', 'highlight', 'rules', 'conditional formatting', 'rows', 'red', 'row colour', 'not pulled'],
    },
    'cableList.install-status': {
      title: 'Mark cables as pulled',
      where: 'Cable Schedule › “Installation status”',
      text: 'Each cable is to be pulled, pulled, or mixed when its runs are at different stages. Filter by status to prepare the crew’s work list on site.',
      keywords: ['installation', 'pulled', 'to pull', 'progress', 'site', 'cable pulling'],
    },
    'cableList.bulk-edit': {
      title: 'Edit many cables at once',
      where: 'Cable Schedule › tick the rows or “Select all” › “Status field” › “Apply”',
      text: 'With several rows selected a bar appears that gives them all the same installation, termination or test status, the same value in a text field (installer, route, revision) or adds slack. It can also delete them; cable tags are never changed in bulk.',
      keywords: ['bulk edit', 'mass update', 'selection', 'install status', 'installer', 'slack', 'delete cables'],
    },
    'cableList.cable-details': {
      title: 'Record a cable’s length, route and installation data',
      where: 'Cable Schedule › click a row › “Cable details” › “Length (m)”',
      text: 'The side panel holds the length, slack, route, installer, statuses and notes of the selected cable. If the cable is drawn on a floor plan it offers the estimate with “Use this value”, and warns when the length exceeds the one recommended for the signal type.',
      keywords: ['length', 'metres', 'route', 'slack', 'estimate', 'cable details', 'installation'],
    },
    'cableList.open-in-schematic': {
      title: 'Find a listed cable on the schematic',
      where: 'Cable Schedule › click a row › “Cable details” › “→ Open in System Schematic”',
      text: 'Switches to the schematic with the cable selected and framed, so you see at a glance which devices it runs between and can fix its route.',
      keywords: ['find cable', 'show on schematic', 'go to cable', 'schematic', 'locate', 'open'],
    },
    'cableList.regenerate-codes': {
      title: 'Renumber existing cables with the new format',
      where: 'Cable Schedule › “⚙ Code format” › “↺ Regenerate existing codes…”',
      text: 'Changing the format only affects new cables. To bring existing ones in line, regeneration first shows what would change, and renames no cable until all of them can be renamed. Take care if labels are already printed and fitted.',
      keywords: ['regenerate', 'renumber', 'cable tags', 'codes', 'format', 'labels', 'numbering'],
    },
    'cableList.columns-sort': {
      title: 'Choose, move and sort columns',
      where: 'Cable Schedule › “⚙ Table ▾” › “Columns”',
      text: 'Show only the columns you need (connectors, racks, lengths, segments…) and drag headers to reorder them; a click sorts. On the code column a button sorts by number only, ignoring the prefix and the -S- tag of spares.',
      keywords: ['columns', 'sort', 'reorder', 'table', 'fields', 'cable number', 'ordering'],
    },
  },
};

export default content;
