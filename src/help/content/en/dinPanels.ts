// English help for the dinPanels area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Electrical Panel Layout',
  intro: 'Electrical panels with DIN rails: rows and modules, what is mounted where, and the sheets to print.',
  features: {
    'dinPanels.create-panel': {
      title: 'Create an electrical panel',
      where: 'Project › “Electrical Panel Layout” › “+ Add”',
      text: 'Give it a name, choose the installation (surface or flush), the number of DIN rows, the modules per row and the zone. The capacity in modules shows before the panel is created.',
      keywords: ['electrical panel', 'consumer unit', 'new panel', 'din rail', 'modules', 'din rows', 'distribution board', 'rows', 'board'],
    },
    'dinPanels.place-devices': {
      title: 'Mount devices in the panel',
      where: 'Electrical Panel Layout › “Devices”',
      text: 'The list shows the project’s devices marked DIN-mountable in their properties. Drag one onto a row, or tap it and then the row: it goes in the first free space wide enough. “Remove from panel” puts it back in the list.',
      keywords: ['place', 'din mountable', 'row', 'drag', 'module', 'remove from panel', 'din rail', 'power supply', 'board', 'mount'],
    },
    'dinPanels.accessories': {
      title: 'Add breakers and other modules',
      where: 'Electrical Panel Layout › “Accessories”',
      text: 'The catalogue of DIN modules (circuit breakers, RCDs, contactors, surge arresters, terminal blocks, energy meters and others) is placed like the devices. A module that does not fit in the row is refused.',
      keywords: ['breaker', 'rcd', 'circuit breaker', 'contactor', 'terminal block', 'din modules', 'mcb', 'board'],
    },
    'dinPanels.views': {
      title: 'Read the panel’s schema and front',
      where: 'Electrical Panel Layout › panel card › “Schema”',
      text: 'Each panel shows its schema row by row, with the free spaces, and beside it the front in true proportions with the enclosure’s size.',
      keywords: ['panel schema', 'panel front', 'drawing', 'proportions', 'free space', 'dimensions'],
    },
    'dinPanels.zoom': {
      title: 'Enlarge the panels’ drawing',
      where: 'Electrical Panel Layout › “Zoom”',
      text: 'The − and + buttons change the scale of every panel; “Reset” goes back to the initial scale.',
      keywords: ['zoom', 'enlarge', 'shrink', 'scale', 'text size'],
    },
    'dinPanels.details': {
      title: 'See a panel’s details',
      where: 'Electrical Panel Layout › “Panel details”',
      text: 'Selecting a panel, a device or a module shows its measures and the real product’s fields, such as maker and series, on the right. Those who can edit the project change them there; deleting a panel asks first and takes off everything mounted on it.',
      keywords: ['details', 'measures', 'maker', 'series', 'model', 'delete panel'],
    },
    'dinPanels.print-export': {
      title: 'Print the panels or save them as PDF',
      where: 'Electrical Panel Layout › “🖨 Export / Print” › “All panels”',
      text: 'Each panel prints on an A3 sheet with its schema and front side by side. Print one panel, those of a zone or all of them, with a cover and index when there is more than one.',
      keywords: ['print panels', 'pdf', 'sheet', 'export', 'electrical panel', 'drawing sheet'],
    },
  },
};

export default content;
