// English help for the export area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Export and editing',
  intro: 'The export menu found in every view, and how to undo and redo changes.',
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
  },
};

export default content;
