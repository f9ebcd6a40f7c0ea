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
  },
};

export default content;
