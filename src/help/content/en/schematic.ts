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
      keywords: ['add device', 'drag', 'library', 'insert', 'product', 'new equipment', 'equipment', 'catalogue', 'drawing', 'diagram'],
    },
    'schematic.connect-drag': {
      title: 'Connect two ports with a cable',
      where: 'System Schematic › drag from one port to another',
      text: 'Drag from a free port to a compatible port on another device: a cable is created with its tag. On tablets and phones, turn on click-to-connect in the command rail and tap the two ports one after the other.',
      keywords: ['connect', 'cable', 'connection', 'port', 'drag', 'wiring', 'patch', 'wire', 'draw', 'diagram', 'between ports'],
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
    'schematic.align-distribute': {
      title: 'Align and distribute several devices',
      where: 'System Schematic › command rail › “Align” / “Distribute”',
      text: 'With two or more devices selected, lines them up on an edge or the centre; with three or more, spaces them evenly. The same menu mirrors them horizontally or vertically.',
      keywords: ['align', 'distribute', 'arrange', 'mirror', 'grid', 'tidy layout', 'line up', 'equal spacing', 'boxes', 'tidy'],
    },
    'schematic.edit-cable-path': {
      title: 'Reshape a cable’s route',
      where: 'System Schematic › select a cable › command rail',
      text: 'In cable editing you drag, add or remove the points of the selected cable; “orthogonalize” straightens it into horizontal and vertical runs only. A hand-edited route stays locked and automatic rerouting leaves it alone.',
      keywords: ['cable route', 'bend', 'waypoints', 'straighten', 'routing', 'path'],
    },
    'schematic.reroute-all': {
      title: 'Recalculate every cable route',
      where: 'System Schematic › view tools',
      text: 'Recomputes the route of every automatic cable from scratch, useful after moving many devices. Locked cables keep the route you drew.',
      keywords: ['reroute', 'routes', 'tidy cables', 'auto routing', 'clean up schematic', 'tangled', 'wires', 'automatic routing', 'redo routes'],
    },
    'schematic.spread-overlapping': {
      title: 'Pull apart overlapping devices',
      where: 'System Schematic › view tools',
      text: 'Moves devices that ended up on top of each other, for instance after an import, into a readable grid, and leaves the ones already spaced out where they are.',
      keywords: ['overlapping', 'separate', 'grid', 'clutter', 'import', 'tidy', 'on top of each other', 'boxes', 'stacked', 'diagram'],
    },
    'schematic.zoom-navigate': {
      title: 'Zoom in, zoom out and frame',
      where: 'System Schematic › view tools › “Zoom in” / “Zoom out”',
      text: 'Changes the schematic’s zoom; “Frame selection” brings the selected objects to the centre. The mouse wheel and a trackpad pinch zoom too.',
      keywords: ['zoom', 'zoom in', 'zoom out', 'frame', 'centre', 'fit'],
    },
    'schematic.minimap': {
      title: 'Get around big schematics with the navigator',
      where: 'System Schematic › view tools › “Navigator (mini-map)”',
      text: 'A small map of the whole schematic with the visible area marked: drag it to move around without losing your bearings.',
      keywords: ['minimap', 'navigator', 'overview', 'large drawings', 'pan', 'huge diagram', 'find my way', 'overview map', 'navigate'],
    },
    'schematic.text-size': {
      title: 'Enlarge the labels on screen',
      where: 'System Schematic › view tools › “Text size”',
      text: 'Changes the size of device labels and cable tags, to read them better on small screens or from a distance.',
      keywords: ['text', 'labels', 'font size', 'readability', 'font', 'cable tags'],
    },
    'schematic.screen-quality': {
      title: 'Lighten the schematic on slow computers',
      where: 'System Schematic › view tools › “Screen quality”',
      text: 'Draws less detail on screen to keep panning smooth in very large schematics. Print and PDF export always use full detail.',
      keywords: ['performance', 'slow', 'quality', 'smooth', 'detail', 'large drawing', 'laptop', 'lag', 'diagram'],
    },
    'schematic.cable-lock': {
      title: 'Lock a cable’s route',
      where: 'System Schematic › select a cable › “Properties”',
      text: 'A locked cable keeps its hand-drawn route even when you move devices or recalculate routes. Unlock it to edit it again.',
      keywords: ['lock', 'unlock', 'fixed route', 'padlock', 'manual cable', 'recalculating', 'wire path', 'keep route', 'stop rerouting'],
    },
    'schematic.cable-types': {
      title: 'Manage signal and cable types',
      where: 'System Schematic › sidebar › “Cable types”',
      text: 'Each type has a name, code, colour, connector and maximum length, and says which ports it is compatible with. Built-in types can be edited but not deleted.',
      keywords: ['cable types', 'signal', 'cable colour', 'connector', 'compatibility', 'hdbaset', 'code'],
    },
    'schematic.device-properties': {
      title: 'Read and edit a device',
      where: 'System Schematic › select a device › “Unique code”',
      text: 'The panel shows the selected device’s unique code, product code, zone, size, mounting and ports. The unique code identifies this installation; the product code is shared by every device of the same type.',
      keywords: ['device properties', 'tag', 'code', 'label', 'zone', 'ports', 'dimensions'],
    },
    'schematic.device-poe': {
      title: 'Check the PoE budget',
      where: 'System Schematic › select a device › “PoE”',
      text: 'For a PoE switch it shows the budget, the power in use and what is left; for a powered device, how much it draws and from which source. A warning flags an exceeded budget or an unreachable source.',
      keywords: ['poe', 'power', 'watts', 'budget', 'poe switch', 'power over ethernet'],
    },
    'schematic.device-thermal': {
      title: 'Estimate a device’s heat',
      where: 'System Schematic › select a device › “Thermal”',
      text: 'Turns the device’s maximum draw into BTU/h, to size ventilation and cooling for equipment rooms.',
      keywords: ['heat', 'btu', 'thermal', 'ventilation', 'cooling', 'dissipation', 'hot', 'temperature'],
    },
    'schematic.delete': {
      title: 'Delete a device or a cable',
      where: 'System Schematic › command rail › “Delete device” / “Delete cable”',
      text: 'Removes the selected object from the project; deleting a device removes its cables too. If it was a mistake, Undo brings it back.',
      keywords: ['delete', 'remove', 'erase', 'remove device', 'remove cable', 'equipment', 'diagram'],
    },
  },
};

export default content;
