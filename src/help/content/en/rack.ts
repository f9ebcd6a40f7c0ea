// English help for the rack area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Rack Layout',
  intro: 'The project’s racks: what goes in which unit, drawers and shelves, panels, and each rack’s power and heat summary.',
  features: {
    'rack.create-rack': {
      title: 'Create a rack',
      where: 'Project › “Rack Layout” › “+ Add”; then the rack card › “Height”',
      text: 'Type the name in the field on the left and press “+ Add” or Enter. A rack starts at 42U; on its card you then choose its units, the zone it stands in, its model (casters, doors) and how many outlets a power strip has, which the count of outlets needed uses.',
      keywords: ['new rack', 'cabinet', 'create rack', 'add rack', 'enclosure', '19 inch', '42u', 'rack height', 'casters', 'outlets per strip'],
    },
    'rack.place-devices': {
      title: 'Put devices in the rack',
      where: 'Rack Layout › “Devices”',
      text: 'Drag a device from the list onto a free unit of the schema, or tap it and then tap the unit. The rack refuses a device that does not fit or would cover other equipment. “Remove from rack” puts it back among those to place.',
      keywords: ['place', 'units', 'drag into rack', 'mounting', 'rack unit', 'remove from rack', 'unassigned', 'mount', 'server', 'cabinet', 'install in rack'],
    },
    'rack.accessories': {
      title: 'Add accessories: drawers, shelves, panels, power strips',
      where: 'Rack Layout › “Accessories”',
      text: 'Each accessory is picked by height (or by outlet count for power strips) and placed like a device. Blank and vented panels and brush panels close the empty units.',
      keywords: ['accessories', 'drawer', 'shelf', 'blank panel', 'power strip', 'cable management', 'brush panel', 'cabinet', 'pdu'],
    },
    'rack.drawers-shelves': {
      title: 'Arrange devices in drawers and shelves',
      where: 'Rack Layout › rack CAD drawing › “Arrange in drawers”',
      text: 'A small device dragged onto a drawer or shelf goes inside when its size allows. In the drawing you move it within its container; “Align” and “Distribute” order the selected ones, “Arrange in drawers” lines up every container’s contents in one undo step.',
      keywords: ['drawer', 'shelf', 'container', 'align', 'distribute', 'arrange', 'small devices', 'tray', 'small box', 'cabinet'],
    },
    'rack.half-width': {
      title: 'Put two units side by side in one row',
      where: 'Rack Layout › selected item › “↔ Split row (half width)”',
      text: 'A split row offers two independent halves, left and right, for half-width equipment. Once the row is empty again it can go back to full width.',
      keywords: ['half width', 'half rack', 'side by side', 'split row', 'half-width equipment'],
    },
    'rack.custom-panel': {
      title: 'Customise a blank panel with text and a logo',
      where: 'Rack Layout › custom blank panel › “Custom text”',
      text: 'Type the text, choose its height and colour, and add the customer’s mark with “Upload logo”. An all-light or all-dark logo on transparency is recoloured so it reads on the drawing’s background.',
      keywords: ['blank panel', 'text', 'logo', 'reserved', 'customer brand', 'customise', 'blanking plate', 'customer logo', 'cover plate'],
    },
    'rack.cad-drawing': {
      title: 'See the rack drawn to scale',
      where: 'Rack Layout › rack card › “CAD · true proportions (1U = 44.45mm)”',
      text: 'Beside the unit schema, each rack has its drawing in real proportions, one unit being 44.45 mm tall: you see how much room equipment, accessories and the contents of drawers and shelves really take.',
      keywords: ['cad drawing', 'scale', 'real proportions', 'rack view', 'elevation', 'front view', 'units'],
    },
    'rack.labels': {
      title: 'Choose what the labels show',
      where: 'Rack Layout › rack card › “🔤 Description”',
      text: 'The button switches the schema’s labels between the device’s description and its unique code. The choice also applies to prints.',
      keywords: ['labels', 'unique code', 'description', 'names', 'rack schema'],
    },
    'rack.summary': {
      title: 'Check a rack’s power, outlets and heat',
      where: 'Rack Layout › rack card › “Total power”',
      text: 'The summary adds up the devices’ power, counts the outlets and power strips needed, estimates the heat load in BTU/h and shows the switches’ PoE budget. A value missing from the library is flagged as unknown.',
      keywords: ['power', 'watts', 'outlets', 'power strips', 'btu', 'heat', 'poe', 'draw', 'cabinet', 'consumption'],
    },
    'rack.print-export': {
      title: 'Print the racks or save them as PDF',
      where: 'Rack Layout › “🖨 Export / Print” › “All racks”',
      text: 'Every rack prints on a sheet of its own, never split: schema, scale drawing and summary. Print one rack, those of a zone or all of them, with a cover and index when there is more than one.',
      keywords: ['print rack', 'pdf', 'elevation', 'sheet', 'export', 'rack drawing'],
    },
  },
};

export default content;
