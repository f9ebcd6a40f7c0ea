// English help for the schematic area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'System Schematic',
  intro: 'The block diagram of the installation: devices, ports and cables, zone by zone.',
  features: {
    'schematic.library-add-device': {
      title: 'Add a device from the library',
      where: 'System Schematic › sidebar › “Library”',
      text: 'Find the product in the library tab and drag it onto the canvas: the device joins the project with its type’s ports. A click without dragging shows its properties first.',
      keywords: ['add device', 'drag', 'library', 'insert', 'product', 'new equipment'],
    },
    'schematic.connect-drag': {
      title: 'Connect two ports with a cable',
      where: 'System Schematic › drag from one port to another',
      text: 'Drag from a free port to a compatible port on another device: a cable is created with its tag. On tablets and phones, turn on click-to-connect in the command rail and tap the two ports one after the other.',
      keywords: ['connect', 'cable', 'connection', 'port', 'drag', 'wiring', 'patch'],
    },
    'schematic.cable-properties': {
      title: 'Read and edit a cable’s properties',
      where: 'System Schematic › select a cable › “Properties” › “Cable code”',
      text: 'Selecting a cable shows its tag, ends, physical type, installation status and runs in the panel. People who may edit the project change the values here; for everyone else the panel is read-only.',
      keywords: ['cable properties', 'cable tag', 'cable type', 'length', 'installation status', 'details'],
    },
    'schematic.zone-create': {
      title: 'Create a zone from the schematic',
      where: 'System Schematic › sidebar › project zones › “+ Add”',
      text: 'Type the zone’s name and add it, then drag devices into the zone to assign them. The schematic shows the zones picked in the sidebar, so you can work one room at a time.',
      keywords: ['zone', 'new zone', 'room', 'group', 'assign devices', 'area'],
    },
    'schematic.export-print': {
      title: 'Print the schematic or export it to PDF',
      where: 'System Schematic › “🖨 Export / Print”',
      text: 'Choose paper size, orientation and how to split sheets by zone or print area, with title block and cover. Prints and exports always use full detail, whatever the on-screen quality.',
      keywords: ['print', 'pdf', 'export schematic', 'sheets', 'title block', 'drawing', 'a3'],
    },
  },
};

export default content;
