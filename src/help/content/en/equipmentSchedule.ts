// English help for the equipmentSchedule area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Equipment Schedule',
  intro: 'The project’s devices as a table, to filter, sort and print.',
  features: {
    'equipmentSchedule.table': {
      title: 'Browse the list of devices',
      where: 'Project › “Equipment Schedule”',
      text: 'One row per device with tag, category, manufacturer, model and zone. Click a row to see its details; drag a column header to move it and click it to sort.',
      keywords: ['device list', 'equipment list', 'table', 'bill of materials', 'inventory', 'bom'],
    },
    'equipmentSchedule.search': {
      title: 'Search the devices',
      where: 'Equipment Schedule › “Search device, category, manufacturer, zone...”',
      text: 'The field filters rows as you type, by name, category, manufacturer and zone. Column filters add to the search.',
      keywords: ['search', 'filter', 'find device', 'manufacturer', 'category', 'zone'],
    },
    'equipmentSchedule.columns': {
      title: 'Choose the table’s columns',
      where: 'Equipment Schedule › “⚙ Columns”',
      text: 'Show or hide columns and set their order. Printing and export use the same visible columns.',
      keywords: ['columns', 'fields', 'hide column', 'column order', 'customise table', 'hide columns', 'show columns', 'device list'],
    },
    'equipmentSchedule.print-pdf': {
      title: 'Print the Equipment Schedule or save it as PDF',
      where: 'Equipment Schedule › “🖨 Export / Print”',
      text: 'Produces the device table with the project’s title block, on paper or as a PDF, with the rows and columns visible at that moment.',
      keywords: ['print', 'pdf', 'equipment list', 'bill of materials', 'export', 'title block'],
    },
    'equipmentSchedule.column-filter': {
      title: 'Filter by column value',
      where: 'Equipment Schedule › “Filter column”',
      text: 'A column’s filter keeps only the values you pick, such as one manufacturer or zone. Several filters combine.',
      keywords: ['column filter', 'manufacturer', 'zone', 'category', 'narrow down'],
    },
    'equipmentSchedule.kits': {
      title: 'Spot incomplete kits',
      where: 'Equipment Schedule › “Incomplete kit”',
      text: 'Devices sold as a kit are grouped; a kit missing a component is flagged, so you don’t order half of it.',
      keywords: ['kit', 'bundle', 'components', 'incomplete', 'order', 'set'],
    },
    'equipmentSchedule.device-details': {
      title: 'Read the details of a row',
      where: 'Equipment Schedule › click a row › “Device details”',
      text: 'The side panel sums up the chosen row: category, manufacturer, product code, description, rack and zone. It is read-only: to change this data open the device on the schematic or its type in the library.',
      keywords: ['details', 'device sheet', 'product code', 'rack', 'zone', 'description', 'manufacturer'],
    },
    'equipmentSchedule.open-in-schematic': {
      title: 'Go from the list to the device on the schematic',
      where: 'Equipment Schedule › “Device details” › “→ Open” … “in System Schematic”',
      text: 'Opens the schematic with the device selected; for a kit it opens the first component. Handy to check the connections and zone of a unit found in the list.',
      keywords: ['open on schematic', 'find device', 'go to', 'kit', 'component', 'schematic'],
    },
    'equipmentSchedule.kit-quantity': {
      title: 'Count kits and see what they contain',
      where: 'Equipment Schedule › a kit row › “Quantity” / “Contents”',
      text: 'For a kit the panel says how many there are in the project, how many complete and how many incomplete, and lists the components with their role. Use it for the order count: a kit counts once, not per component.',
      keywords: ['kit', 'quantity', 'contents', 'components', 'complete', 'incomplete', 'purchase order'],
    },
  },
};

export default content;
