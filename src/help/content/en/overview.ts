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
      text: 'Zones are the rooms of the installation (control room, stage, rack room) and floors group them. Floors are a shared list: create them once (Ground Floor, First Floor) and assign them to zones so the prefix in cable tags is consistent across the building. Each zone can have a prefix and a starting number for new cable tags.',
      keywords: ['zones', 'floors', 'rooms', 'areas', 'cable prefix', 'numbering', 'levels', 'basement', 'storey', 'ground floor', 'delete floor'],
    },
    'overview.physical-cable-types': {
      title: 'Define physical cable types',
      where: 'Project Overview › “Physical cable types” › “Remap uses to”',
      text: 'Physical types (for example armoured CAT6A) describe the installed cable and can be part of the cable tag. A type in use cannot be deleted directly: in “Remap uses to” choose the one that replaces it, and “Remap and delete” moves all its cables before removing it. Also useful to merge duplicates such as “CAT6” and “Cat 6”.',
      keywords: ['physical type', 'cat6', 'fibre', 'armoured', 'material', 'installed cable', 'remap', 'replace type', 'merge', 'duplicates'],
    },
    'overview.repair-port': {
      title: 'Reconnect a cable to a port that no longer exists',
      where: 'Project Overview › “Project integrity” › “Reconnect”',
      text: 'When a device’s type changes and a port disappears, it offers free ports with the same name and type. Check it is the right connection before confirming.',
      keywords: ['missing port', 'reconnect', 'repair', 'orphan cable', 'replace port', 'removed port', 'plug back', 'deleted port'],
    },
    'overview.project-access': {
      title: 'See who works on a cloud project and in which role, and share it',
      where: 'Project Overview › “Access” › “Manage access…”',
      text: 'Shows your role in the project and the members with theirs. The owner or an organization administrator uses “Manage access…” to add members as Editor, Viewer or Technician, change their role or remove them; every change goes into the history. A local-only project has a single user: you.',
      keywords: ['access', 'role', 'members', 'who works', 'permissions', 'share', 'collaborators', 'read-only', 'invite', 'technician', 'editor'],
    },
    'overview.client-assignment': {
      title: 'Link the project to a client in the address book',
      where: 'Project Overview › “Client”',
      text: 'In an organization’s cloud projects, pick the client from the organization’s address book: the project then shows on that client’s page. This is separate from the client name in the title block, which stays free text.',
      keywords: ['client', 'customer', 'address book', 'assign client', 'contacts', 'organization'],
    },
    'overview.project-logo': {
      title: 'Put your firm’s and the client’s logo on prints',
      where: 'Project Overview › “Project info” › “Upload logo” / “Client logo (optional)”',
      text: 'Upload an image for your logo and, if needed, one for the client’s: they appear in the title block of prints and exports. A logo stored only on another device shows as unavailable until you are back online.',
      keywords: ['logo', 'brand', 'image', 'title block', 'client logo', 'letterhead'],
    },
    'overview.print-date-format': {
      title: 'Use a different date format in this project',
      where: 'Project Overview › “Project info” › “Print date format”',
      text: 'Prints normally use the date format from your preferences. For a client abroad you can set a different format here for this project only, without changing your preferences.',
      keywords: ['date format', 'print date', 'foreign client', 'dd/mm/yyyy', 'iso date', 'title block'],
    },
    'overview.zone-cable-numbering': {
      title: 'Set a zone’s cable prefix and numbering',
      where: 'Project Overview › “Floors and Zones” › “Cable prefix (e.g. VAP)” / “Starting number”',
      text: 'New cables created in the zone take its prefix and start from the starting number; the “Next cable” preview shows the tag that will come out. Existing cables do not change; with an empty prefix the project’s format applies.',
      keywords: ['prefix', 'cable numbering', 'cable tag', 'starting number', 'label scheme', 'labels', 'zone'],
    },
    'overview.incomplete-kits': {
      title: 'Find kits that lack a component',
      where: 'Project Overview › project check panels',
      text: 'When a kit in the project has lost one of its components, a panel lists the kit and the missing roles; a second panel lists kit integrity problems, with the kit and the device involved. The panels show only when there is something to report.',
      keywords: ['kit', 'incomplete kit', 'missing component', 'missing part', 'bundle', 'integrity', 'check'],
    },
    'overview.poe-warnings': {
      title: 'Check PoE warnings and missing heat data',
      where: 'Project Overview › project check panels',
      text: 'A panel lists the project’s PoE warnings by device: for instance a switch over its budget, with the watts allocated beside those available. A line counts the devices with no heat data, neither maximum watts nor PoE draw, which are left out of the heat calculation.',
      keywords: ['poe', 'poe budget', 'watts', 'power', 'switch', 'heat', 'thermal data', 'warnings'],
    },
    'overview.network-health': {
      title: 'See network problems from the overview',
      where: 'Project Overview › network problems › “Open Network / IP Plan”',
      text: 'The overview lists the IP plan’s errors and warnings (duplicate addresses, IPs outside their subnet, ports without a VLAN) with totals, each linking to the row to fix. The button opens the full network view.',
      keywords: ['network problems', 'duplicate ip', 'network errors', 'warnings', 'ip plan', 'missing vlan'],
    },
    'overview.commissioning-health': {
      title: 'Find commissioning inconsistencies',
      where: 'Project Overview › commissioning inconsistencies › “Open Commissioning”',
      text: 'Flags commissioning states that contradict each other: a device marked commissioned with a failed functional check or an open blocking issue, a cable marked verified whose last test is FAIL. Open Commissioning to correct the status or close the issue.',
      keywords: ['commissioning', 'testing', 'inconsistencies', 'checks', 'test status', 'test errors'],
    },
  },
};

export default content;
