// English help for the Device Layout area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Device Layout',
  intro: 'The project’s floor plans: import the drawing, put it to scale, trace floors and zones, place devices and racks, and draw cable routes, from which Quorl estimates lengths.',
  features: {
    'deviceLayout.import-formats': {
      title: 'Import a floor plan',
      where: 'Project › “Device Layout” › “+ Import drawing”',
      text: 'Pick the file or drop it on the page: PNG and JPG images, PDF, SVG, DXF and DWG. From a PDF you choose the pages, and each selected page becomes a drawing of its own. A file that cannot be read is explained under the button and changes nothing.',
      keywords: ['import floor plan', 'plan', 'upload drawing', 'pdf', 'dxf', 'image', 'svg', 'drag file', 'blueprint', 'layout'],
    },
    'deviceLayout.dwg-import': {
      title: 'Import a DWG drawing',
      where: 'Device Layout › “+ Import drawing” › DWG file › “Convert locally” / “Upload and convert in the cloud”',
      text: 'In the desktop app a DWG can be converted on this computer, without uploading it, or in the cloud. In a browser the cloud does the conversion: in a local-only project the drawing waits until you save the project with “☁ Save to cloud”. While it converts, the drawing shows how far it has got.',
      keywords: ['dwg', 'autocad', 'conversion', 'convert dwg', 'cad', 'dwg file', 'technical drawing'],
    },
    'deviceLayout.drawings': {
      title: 'Manage the project’s drawings',
      where: 'Device Layout › drawings list › “Rename” / “Delete drawing”',
      text: 'A click opens a drawing; “✎” renames it and “✕” deletes it after asking, taking its placed devices off the plan. In the “Tools” panel you type the sheet’s “Revision”; “🗺” (“Go to a floor or a zone”) jumps to a floor or zone already traced.',
      keywords: ['drawings', 'plan list', 'rename', 'delete plan', 'revision', 'sheet', 'go to zone'],
    },
    'deviceLayout.replace-file': {
      title: 'Replace a plan with an updated file',
      where: 'Device Layout › “Tools” › “Drawing” › “🔄 Replace file”',
      text: 'Load the new version in place of the old one: if the file’s size changes, zones, floors, devices, routes, crop and calibration are rescaled on their own. If an earlier replacement did not do so, “⚙ Fix proportions after an earlier replacement” asks for the previous size and puts everything back in proportion.',
      keywords: ['replace', 'update plan', 'new version', 'rescale', 'proportions', 'resize', 'new file'],
    },
    'deviceLayout.crop-rotate': {
      title: 'Crop, rotate and fade the drawing',
      where: 'Device Layout › “Crop” / “⟳ Rotate 90°” / “Opacity”',
      text: 'With the “⬚” tool drag a rectangle over the useful area and press “✓ Confirm”: the rest disappears on screen and in print. “⟳ Rotate 90°” turns the sheet a quarter turn; “Opacity” fades it so that devices and cables stand out.',
      keywords: ['crop', 'trim', 'rotate', 'rotation', 'opacity', 'transparency', 'fade', 'useful area'],
    },
    'deviceLayout.calibration-measure': {
      title: 'Put the drawing to scale and measure',
      where: 'Device Layout › “Scale calibration” / “Measure”',
      text: 'With “📏” click two points whose distance you know, type it with its unit and press “✓ Calibrate”: from then on the drawing has a real scale. With “↔” you click two points and read the true distance. Without calibration there is no measuring, and no cable length estimate.',
      keywords: ['calibrate', 'scale', 'measure', 'distance', 'metres', 'real size', 'ruler', 'set scale'],
    },
    'deviceLayout.layers': {
      title: 'Manage the layers and geometry of a DXF',
      where: 'Device Layout › “Tools” › “Layers”',
      text: 'Turn layers on and off, colour by layer, and hide empty or stray layers with “🧹 Automatic cleanup”. Mark wall layers as “Obstacle for automatic routing”. The select tool finds the layer of a line you click; selected entities go with “Delete” and come back with “↩ Undo CAD”.',
      keywords: ['layers', 'dxf', 'hide layer', 'colours', 'walls', 'obstacles', 'delete entities', 'cleanup', 'cad'],
    },
    'deviceLayout.dimensions-cad': {
      title: 'Dimension the plan and arrange its items',
      where: 'Device Layout › CAD toolbar › “Auto dimension” / “Grid” / “Snap”',
      text: 'The “⟷” tool adds a “Dimension” that stays in the drawing: two points and where the line goes; the kind of new dimensions is chosen on the toolbar. The same toolbar turns grid and snapping on, and aligns, distributes, duplicates, rotates and mirrors the selected items.',
      keywords: ['dimension', 'dimensioning', 'measurements', 'grid', 'snap', 'align', 'distribute', 'duplicate', 'cad'],
    },
    'deviceLayout.place-devices': {
      title: 'Place devices on the floor plan',
      where: 'Device Layout › “Devices”',
      text: 'Drag a device from the list onto the drawing, or tap “📍” and then the spot on the drawing. The list shows the devices still to place, also by zone. The selected device can be rotated, given its real size on a calibrated drawing, and taken off with “✕ Remove from the drawing”. A rack is placed with the “Rack” tool: the devices mounted in it follow it and have no symbol of their own.',
      keywords: ['place', 'position devices', 'drag', 'floor plan', 'not placed', 'where is it', 'location', 'locate', 'rack on plan', 'cabinet'],
    },
    'deviceLayout.navigate': {
      title: 'Move around the floor plan',
      where: 'Device Layout › “Zoom in” / “Zoom out”, “Pan — drag to move the view”, “Go to a floor or a zone”',
      text: 'Zoom in and out with the buttons or the mouse wheel, and move the view by dragging with the “Pan” tool. The “Go to a floor or a zone” menu frames the traced floor or zone you pick at once: handy on large plans with several floors on one sheet.',
      keywords: ['zoom', 'magnify', 'move view', 'navigate', 'frame', 'go to zone', 'go to floor', 'mouse wheel', 'pan'],
    },
    'deviceLayout.zones': {
      title: 'Trace zones on the plan',
      where: 'Device Layout › “Trace zones” › “+ Trace new zone”',
      text: 'Click the outline’s corners (at least three), name it and link it to a “Project zone”, then “✓ Close and save zone”. “✎ Edit shape” reshapes it later. Traced zones guide placing, shared routes and the printing of each zone.',
      keywords: ['zone', 'room', 'area', 'outline', 'trace zone', 'boundary', 'space'],
    },
    'deviceLayout.floors-junctions': {
      title: 'Trace floors and the risers between them',
      where: 'Device Layout › “Trace floors” / “Junction points”',
      text: 'When a sheet holds several floors, trace each one’s outline and give it its “Elevation (m)”, so that cables never join devices on different floors. A junction point marks the riser a cable climbs through: together with the two floors’ elevations it lets Quorl estimate cables between floors.',
      keywords: ['floor', 'floors', 'elevation', 'riser', 'junction', 'shaft', 'storey', 'multi-storey'],
    },
    'deviceLayout.cable-routes': {
      title: 'Draw a cable’s real path',
      where: 'Device Layout › “Cable route” › “🪄 Trace automatically”',
      text: 'Select a cable with both ends on the drawing: double-click to add or remove a bend, drag one to move it. “🪄 Trace automatically” goes round walls and devices; “🗑 Remove manual route” goes back to the straight line. The pins where the cable leaves a device are dragged along its edge.',
      keywords: ['cable route', 'routing', 'cable path', 'bends', 'automatic', 'pins', 'cable run', 'wire path'],
    },
    'deviceLayout.shared-routes': {
      title: 'Trace a shared cable tray between two zones',
      where: 'Device Layout › “Shared routes” › “+ New route”',
      text: 'Click the route’s points, or “🪄 Trace automatically” and then the start and the end; give it a name, its two zones and, if needed, the cable types, then “✓ Save route”. Cables between those zones with no route of their own follow it. “🪄 Retrace automatically” redoes it after the plan changes.',
      keywords: ['cable tray', 'trunking', 'backbone', 'shared route', 'conduit', 'between zones', 'trace automatically'],
    },
    'deviceLayout.cable-lengths': {
      title: 'Read a cable’s estimated length',
      where: 'Device Layout › cable on the plan › “Selected cable”',
      text: 'The estimate follows the cable’s own route, the shared tray or the straight line, and between floors it goes through the riser. The same figure fills the “Estimated length (m)” column of the Cable Schedule. With a calibration, a floor elevation or a junction missing, Quorl does not guess: the estimate stays empty.',
      keywords: ['length', 'cable metres', 'estimate', 'how much cable', 'take-off', 'cable quantity', 'cable length'],
    },
    'deviceLayout.align-revision': {
      title: 'Move your work onto a new revision of the plan',
      where: 'Device Layout › “Tools” › “🧭 Align new revision”',
      text: 'Import the revision as a second drawing, then click two reference points on the old one and the same two on the new one (plus a check point if you like). “Compute transform →” finds the shift, rotation and scale; “Apply alignment” moves devices, zones, routes, junctions and floors onto the new drawing, in one undo step.',
      keywords: ['revision', 'new plan', 'align', 'move to new drawing', 'architect update', 'transform', 'rev'],
    },
    'deviceLayout.guided-setup': {
      title: 'Set up a floor plan step by step',
      where: 'Device Layout › “🧭 Guided setup”',
      text: 'Three steps on an open drawing: “Floors”, then the project’s “Zones” one at a time on the working floor (with its risers), then each zone’s “Devices”, dragged inside its outline. Each step shows only what it needs; “✓ Done” closes it.',
      keywords: ['guided setup', 'wizard', 'step by step', 'setup', 'get started', 'walkthrough', 'first steps'],
    },
    'deviceLayout.print-plans': {
      title: 'Print the floor plans or save them as PDF',
      where: 'Device Layout › “🖨 Export / Print” › “Plans and zones” / “📐 Multi-sheet PDF…”',
      text: '“Plans and zones” prints a page for each drawing and one for each traced zone, followed by that zone’s device table when “Include device table per area” is on. The multi-sheet PDF divides the drawings “By floor”, “Per zone” or into tiles, on the paper chosen and at a readable scale.',
      keywords: ['print plan', 'pdf', 'sheets', 'drawings', 'print zones', 'a3', 'export plan'],
    },
  },
};

export default content;
