// English help for the overview area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Project Overview',
  intro: 'The project at a glance: figures, stage, problems to fix, title-block data, floors and zones.',
  features: {
    'overview.project-summary': {
      title: 'Read the project summary',
      where: 'Project Overview › the “Devices”, “Cables” and following tiles',
      text: 'Each tile counts one part of the project: devices, cables, drawings, placements, racks, panels, recorded lengths. A highlighted tile flags something incomplete; click it to open the view concerned.',
      keywords: ['summary', 'statistics', 'counts', 'how many devices', 'how many cables', 'project status', 'dashboard'],
    },
    'overview.lifecycle-summary': {
      title: 'See the stage, last revision and last change',
      where: 'Project Overview › project stage › “Open History →”',
      text: 'The panel shows the project’s stage (draft, engineering, installation, commissioning, as-built), how many issues are still open, the last revision and the last recorded change with author and date.',
      keywords: ['stage', 'lifecycle', 'revision', 'last change', 'as-built', 'progress'],
    },
    'overview.project-integrity': {
      title: 'Find cables with broken ends',
      where: 'Project Overview › “Project integrity”',
      text: 'Flags cables that point to a device no longer in the project and ports connected by more than one cable. From each row you can reconnect the cable to a free port or open the view where it is fixed.',
      keywords: ['integrity', 'errors', 'orphan cables', 'double port', 'check project', 'validation', 'problems', 'ports that do not exist', 'missing port', 'broken cable', 'dangling cable'],
    },
    'overview.title-block-data': {
      title: 'Fill in the title block',
      where: 'Project Overview › “Project info”',
      text: 'Client, job number, designer, drawing number, revision and logo go into the title block of every print and export. Here you can also give this project its own date format.',
      keywords: ['title block', 'header', 'job number', 'logo', 'drawing number', 'revision', 'designer', 'drawing frame', 'client name', 'sheet header'],
    },
    'overview.floors-and-zones': {
      title: 'Organize floors and zones',
      where: 'Project Overview › “Floors and Zones”',
      text: 'Zones are the rooms of the installation (control room, stage, rack room) and floors group them. Each zone can have a prefix and a starting number for new cable tags.',
      keywords: ['zones', 'floors', 'rooms', 'areas', 'cable prefix', 'numbering', 'levels', 'basement', 'storey', 'floor'],
    },
    'overview.physical-cable-types': {
      title: 'Define physical cable types',
      where: 'Project Overview › “Physical cable types”',
      text: 'Physical types (for example armoured CAT6A) describe the installed cable and can be part of the cable tag. A type in use can only be deleted after moving its cables to another type.',
      keywords: ['physical type', 'cat6', 'fibre', 'armoured', 'material', 'installed cable'],
    },
    'overview.repair-port': {
      title: 'Reconnect a cable to a port that no longer exists',
      where: 'Project Overview › “Project integrity” › “Reconnect”',
      text: 'When a device’s type changes and a port disappears, it offers free ports with the same name and type. Check it is the right connection before confirming.',
      keywords: ['missing port', 'reconnect', 'repair', 'orphan cable', 'replace port', 'removed port', 'plug back', 'deleted port'],
    },
  },
};

export default content;
