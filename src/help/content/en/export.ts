// English help for the export area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Export and editing',
  intro: 'The export menu found in every view, how to undo and redo changes, and the top bar’s cloud sync status.',
  features: {
    'export.undo-redo': {
      title: 'Undoing and redoing changes',
      where: 'Top bar › Undo / Redo',
      text: 'The arrows in the top bar undo and redo your latest project changes; on the keyboard use Ctrl+Z and Ctrl+Shift+Z (Cmd on a Mac). They cover every view, not just the open one.',
      keywords: ['undo', 'redo', 'ctrl+z', 'mistake', 'go back', 'revert'],
    },
    'export.backup-quorl': {
      title: 'Download a full backup of the project',
      where: 'Export menu › “⬇ Full backup (.quorl)”',
      text: 'Downloads a portable file with the project, its revisions and the attachments on this device. It is the format to keep, or to hand to a colleague who uses Quorl.',
      keywords: ['backup', '.quorl', 'full copy', 'archive', 'save project', 'share file', 'whole job', 'one file', 'safety copy', 'download project'],
    },
    'export.json': {
      title: 'Export the project data as JSON',
      where: 'Export menu › “⬇ Export project (.json)”',
      text: 'Downloads the project’s data as a JSON file that other programs or scripts can read. It holds no revisions or attachments: for a complete copy use the .quorl backup.',
      keywords: ['json', 'export data', 'integration', 'script', 'open format'],
    },
    'export.dxf': {
      title: 'Export the view as DXF for CAD',
      where: 'Export menu › “⬇ Export DXF”',
      text: 'Exports the current view as DXF, with devices, ports and cables on separate layers, to open in your office’s CAD program.',
      keywords: ['dxf', 'cad', 'dwg', 'drawing', 'layers', 'technical drawing', 'autocad', 'diagram'],
    },
    'export.cables-csv': {
      title: 'Export the cable list as CSV',
      where: 'Export menu › “⬇ Export cables CSV”',
      text: 'Downloads the cable table (tag, type, from/to) as CSV from any view, for a spreadsheet or a label printer.',
      keywords: ['csv', 'cables', 'spreadsheet', 'excel', 'labels', 'list'],
    },
    'export.multi-sheet-pdf': {
      title: 'Create a multi-sheet PDF',
      where: 'Export menu › “📐 Multi-sheet PDF…”',
      text: 'Picks paper size, orientation and how sheets split by zone or print area, and produces one PDF with cover and index.',
      keywords: ['pdf', 'multiple sheets', 'drawing set', 'paper size', 'cover', 'index', 'several pages', 'a3', 'sheets', 'diagram'],
    },
    'export.print-or-pdf': {
      title: 'Print or save what you see as PDF',
      where: 'Export menu › “🖨 Export / Print” › 🖨 or “⬇ PDF”',
      text: 'Each printable entry of the menu has two buttons: 🖨 opens the system print dialog, “⬇ PDF” saves a PDF file named after the project straight away. The entries change with the open view: schematic, racks, panels, lists.',
      keywords: ['print', 'pdf', 'save pdf', 'printer', 'drawing', 'document', 'paper'],
    },
    'export.full-project': {
      title: 'Print the whole project as one document',
      where: 'Export menu › “Whole project” › “Whole project”',
      text: 'Puts into a single PDF or print job, in this order, the schematic’s zones, every rack, every electrical panel, the switches’ front panels and the floor plans. It is the pack to hand to the client or the site; large projects take a few seconds.',
      keywords: ['whole project', 'document pack', 'documentation', 'single pdf', 'handover', 'everything', 'dossier'],
    },
    'export.dxf-whole-project': {
      title: 'Export the whole project as one DXF',
      where: 'Export menu › “⬇ Export whole project DXF”',
      text: 'One CAD file with the System Schematic, every Rack Layout and the switch and network panels side by side. Handy for CAD users who want everything in one drawing to cut up.',
      keywords: ['dxf', 'cad', 'autocad', 'whole project', 'drawing', 'single file'],
    },
    'export.dxf-racks-panels': {
      title: 'Export racks and switch panels as DXF',
      where: 'Rack Layout or Front Panel › export menu › “⬇ Export DXF”',
      text: 'In the rack view the command writes each rack with its schematic elevation and scaled drawing side by side, as on screen; in Front Panel it writes the switch panels with ports, link status and connected device.',
      keywords: ['dxf', 'rack', 'elevation', 'cad', 'switch panels', 'front panel', 'drawing'],
    },
    'export.rack-bom-csv': {
      title: 'Export the racks’ bill of materials',
      where: 'Rack Layout › export menu › “⬇ Export rack BOM CSV”',
      text: 'A CSV of every rack and its contents: U position, device, make and model, tags and watts. It is the starting point for a quote or a purchase order; the command stays disabled until the project has racks.',
      keywords: ['bill of materials', 'bom', 'materials', 'csv', 'purchase order', 'quote', 'rack'],
    },
    'export.zone-selection': {
      title: 'Print only some zones of the schematic',
      where: 'System Schematic › export menu › “Select zones…”',
      text: 'Pick the zones to include and get a PDF or print of just those, for example to hand the meeting room to whoever wires it. Zones without cables are pointed out; the choice applies to this export only.',
      keywords: ['zones', 'partial print', 'select zones', 'zone pdf', 'room', 'print filter'],
    },
    'export.title-block-layout': {
      title: 'Choose the title block layout',
      where: 'Export menu › “Title block” › “Compact (corner)” / “Bottom strip”',
      text: 'The title block can sit compactly in a corner, on a single line or as a strip along the bottom edge. The choice applies to every print of the project; its data is filled in under Project Overview.',
      keywords: ['title block', 'header', 'print layout', 'corner', 'strip', 'drawing frame'],
    },
    'export.cover-index': {
      title: 'Set up the cover and index of PDFs',
      where: 'Export menu › “Cover” / “Index”',
      text: 'For multi-sheet documents choose a centred cover or one “With frame and title block”, and an index as a list or as a “Table with title block”, to match your firm’s or the client’s drawing standard.',
      keywords: ['cover page', 'index', 'title page', 'table of contents', 'document pack', 'style'],
    },
    'export.schematic-print-options': {
      title: 'Print the schematic without colours or with connector names',
      where: 'System Schematic › export menu › “Devices without colours (white fill, black outlines)” / “Show connector names in print”',
      text: 'Without colours, devices print with a white fill and black outline: it saves toner and reads better on black-and-white copies; cable colours by signal type stay. With connector names, each port is printed with its connector (XLR or RJ45, say): turn it off when the drawing is busy. Nothing changes on screen.',
      keywords: ['black and white', 'no colour', 'monochrome', 'toner', 'photocopy', 'connector names', 'connectors', 'xlr', 'rj45', 'print'],
    },
    'export.sync-status': {
      title: 'Check that your changes reached the cloud',
      where: 'Top bar › sync status › “Sync now”',
      text: 'In a cloud project the top bar says whether your changes are already in the cloud, waiting to be sent or stuck: with “Offline — saved locally” the work is safe on this device and goes up when the network is back. If sending fails, “Sync now” tries again; a conflict opens the window to choose which version to keep.',
      keywords: ['sync', 'synchronise', 'cloud', 'saved', 'offline', 'upload', 'not synced', 'status', 'conflict'],
    },
  },
};

export default content;
