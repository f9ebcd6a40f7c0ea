// English help for the library area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Device library',
  intro: 'Device types with their ports, sizes and drawings, shared across all your projects.',
  features: {
    'library.browse-search': {
      title: 'Browse and search the library’s devices',
      where: 'Start page › “Device library” › “Search device...”',
      text: 'Search by name, tag or model and narrow down by category or brand. The library is the same in all your projects: a type fixed here applies to the projects that use it.',
      keywords: ['library', 'catalogue', 'catalog', 'find device', 'model', 'brand', 'products'],
    },
    'library.new-device': {
      title: 'Create a new device type',
      where: 'Start page › “Device library” › “+ New device”',
      text: 'Describe a product that is missing: name, brand, category and size; ports and drawings are added on its page. From then on it is in every project’s library.',
      keywords: ['new device', 'create type', 'custom product', 'add model', 'custom device', 'define', 'missing model', 'camera model', 'catalogue'],
    },
    'library.type-page': {
      title: 'Open and edit a device type',
      where: 'Start page › “Device library” › a device card',
      text: 'Clicking a card opens the type’s page: ports and connectors, size, power, front and rear drawings. Changes apply to the devices of that type in the projects that use it.',
      keywords: ['edit device', 'ports', 'connectors', 'datasheet', 'dimensions', 'front drawing'],
    },
    'library.backup': {
      title: 'Back up or restore the library',
      where: 'Start page › “Device library” › “Export library backup” / “Import library backup”',
      text: 'Downloads all your device types to a file, product images included if you choose, and restores them on this or another device. Do it before you switch computers.',
      keywords: ['library backup', 'export', 'import', 'restore', 'product images', 'transfer'],
    },
    'library.filter-brand-category': {
      title: 'Narrow the library by category or brand',
      where: 'Start page › “Device library” › “All categories” / “All brands”',
      text: 'The two lists limit the cards to one category, such as cameras, or one manufacturer; they combine with the search.',
      keywords: ['category', 'brand', 'manufacturer', 'filter', 'cameras', 'switches', 'maker', 'vendor'],
    },
    'library.backup-images': {
      title: 'Include product photos in the backup',
      where: 'Start page › “Device library” › “Include product images in the backup”',
      text: 'With this on, the library backup also holds the product images: the file grows larger, but on another computer you get everything back.',
      keywords: ['images', 'product photos', 'full backup', 'file size', 'transfer'],
    },
    'library.project-open': {
      title: 'Open the library inside a project',
      where: 'Project › navigation bar › “Library”',
      text: 'Opens the device library in a window over the project, without leaving it: the same library as on the start page, shared by all your projects. Close it with “✕ Close” or Esc.',
      keywords: ['library', 'catalogue', 'open library', 'products', 'devices', 'window'],
    },
    'library.project-add-device': {
      title: 'Add a device to the project from the library',
      where: 'Project › “Library” › device card › “Add to project”',
      text: 'A card’s “+” button adds a device of that type at the top left of the schematic, into the zone shown when only one is open. A kit adds all its components at once.',
      keywords: ['add device', 'insert', 'new device', 'library', 'kit', 'product'],
    },
    'library.project-open-drawing': {
      title: 'Open a type’s drawing from the project’s library',
      where: 'Project › “Library” › click a card',
      text: 'Clicking a device card opens the drawing editor for that type: ports, lights, labels and lines on the front and rear. Changes apply to the type, so to every identical device in your projects.',
      keywords: ['drawing editor', 'front', 'rear', 'ports', 'edit type', 'graphics'],
    },
    'library.ports': {
      title: 'Define a device type’s ports',
      where: '“Device library” › a device › “+ Add port”',
      text: 'Each port has an identifier, a signal type, a connector, a direction and the side of the symbol it sits on. On the editor’s canvas you can drag it to another side or another point.',
      keywords: ['ports', 'connector', 'inputs', 'outputs', 'signal type', 'add port', 'side'],
    },
    'library.port-remove-in-use': {
      title: 'Remove a port that cables use',
      where: '“Device library” › a device › remove port › “Replace and remove” / “Delete anyway”',
      text: 'Before removing a port in use Quorl shows which cables occupy it and which other projects use it. You can move those cables to another port of the type, in the open project only, or delete it anyway and leave the cables without a port.',
      keywords: ['remove port', 'port in use', 'connected cables', 'replace port', 'impact', 'delete'],
    },
    'library.kit-composition': {
      title: 'Build a kit from several devices',
      where: '“Device library” › a device › “Kit composition” › “+ Add component”',
      text: 'A kit is a product sold as a set, say a transmitter and a receiver: choose the component types and give each a role (TX, RX). Added to a project, it creates all the components tied to the kit.',
      keywords: ['kit', 'composite', 'components', 'set', 'transmitter', 'receiver', 'bundle'],
    },
    'library.copy-from-product': {
      title: 'Copy ports and sizes from another product',
      where: '“Device library” › a device › “Copy from another product” › “Apply copy”',
      text: 'Search for a similar product and choose what to copy: ports, physical size, rack units, power and PoE. Identical ports are left as they are; the copy goes into the draft and only becomes final when you Save.',
      keywords: ['copy', 'duplicate', 'similar product', 'ports', 'dimensions', 'variant', 'model'],
    },
    'library.type-history': {
      title: 'Go back to an earlier version of a type',
      where: '“Device library” › a device › “Type history” › “↺ Restore this version”',
      text: 'Each save of a type creates a version, with author and changes. If an edit spoiled ports or drawing you can view a version’s full data and restore it; save or cancel the changes in progress first.',
      keywords: ['history', 'versions', 'restore', 'revert', 'go back', 'changes'],
    },
  },
};

export default content;
