// English help for the projects area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Projects',
  intro: 'The list of projects on this device and in the cloud: create, open, import, copy and move them.',
  features: {
    'projects.list-open': {
      title: 'Open a project from the list',
      where: 'Start page › “Projects” › “Local” / “Cloud”',
      text: 'The list shows the projects saved on this device and, when you have an account, those in the cloud. Click a project to open it in the workspace; the date tells when it last changed.',
      keywords: ['open project', 'project list', 'local projects', 'cloud projects', 'jobs', 'recent work'],
    },
    'projects.new': {
      title: 'Create a new project',
      where: 'Start page › “Projects” › “+ New project”',
      text: 'Name the project and press Create: it starts empty on this device and opens in Project Overview. You can rename it later; to start from a ready-made structure, use a template instead.',
      keywords: ['new project', 'create', 'start', 'blank project', 'job', 'new job', 'empty project', 'blank'],
    },
    'projects.favorites': {
      title: 'Keep the projects you use most at the top',
      where: 'Start page › “Projects” › “Add to favourites”',
      text: 'The star on a project makes it a favourite: it comes first in the list and in search. Remove it with “Remove from favourites”.',
      keywords: ['favourites', 'favorites', 'star', 'pin', 'frequent projects', 'bookmark'],
    },
    'projects.backup': {
      title: 'Save a backup copy of a project',
      where: 'Start page › “Projects” › “Backup”',
      text: 'Downloads a .quorl file with the project, its revisions and the attachments on this device. Keep it off the computer: “Import project” restores it here or on another machine.',
      keywords: ['backup', 'safety copy', 'save file', '.quorl', 'archive', 'export project'],
    },
    'projects.import': {
      title: 'Import a project from a file',
      where: 'Start page › “Projects” › “Import project”',
      text: 'Opens a .quorl or .json file as a new project on this device; you can also drop the file onto the list. The original file is left unchanged.',
      keywords: ['import', 'open file', 'restore backup', '.quorl', '.json', 'load project'],
    },
    'projects.duplicate': {
      title: 'Duplicate a project',
      where: 'Start page › “Projects” › “Duplicate”',
      text: 'Makes an independent copy of the project on this device, handy for a variant or a similar installation. Changes to the copy leave the original alone.',
      keywords: ['duplicate', 'copy', 'clone', 'variant', 'similar project', 'job', 'try out'],
    },
    'projects.move': {
      title: 'Move a project into an organization',
      where: 'Start page › “Projects” › “Move…”',
      text: 'Moves a cloud project between your personal space and the organizations you own or administer. Before you confirm, the dialog tells what changes: who has access, the linked client and which device library is used.',
      keywords: ['move', 'organization', 'transfer', 'owner', 'share', 'team'],
    },
    'projects.rename': {
      title: 'Rename a project',
      where: 'Start page › “Projects” › “Rename”',
      text: 'Changes the name the project shows in the list and in the title block, leaving its content untouched.',
      keywords: ['rename', 'project name', 'change name', 'title', 'edit name', 'job', 'name'],
    },
    'projects.delete': {
      title: 'Delete a project from this device',
      where: 'Start page › “Projects” › “Delete”',
      text: 'Deletes the project from this device after you confirm; it cannot be undone. If in doubt, download a backup first.',
      keywords: ['delete', 'remove project', 'erase', 'clean up', 'trash'],
    },
    'projects.from-template': {
      title: 'Start a project from a template',
      where: 'Start page › “Projects” › “New from template…”',
      text: 'Starts from a saved template with zones, cable types and settings ready, so every new job follows the same standards.',
      keywords: ['template', 'standard', 'new project', 'structure', 'reuse', 'boilerplate'],
    },
    'projects.import-excel': {
      title: 'Create a project from an Excel sheet',
      where: 'Start page › “Projects” › “Import from Excel”',
      text: 'Reads a device list from an Excel file, previews it and creates the project with the types found in the library. Nothing is created until you confirm.',
      keywords: ['excel', 'xlsx', 'import', 'spreadsheet', 'bill of materials', 'quote'],
    },
    'projects.save-to-cloud': {
      title: 'Move a local project to the cloud',
      where: 'Start page › “Projects” › “☁ Save to cloud”',
      text: 'Uploads the project to your account, so you find it on other devices and can share it. The local copy stays and keeps in sync.',
      keywords: ['cloud', 'upload', 'sync', 'share', 'online', 'other devices', 'colleagues', 'collaborate', 'team', 'share online'],
    },
    'projects.save-as-template': {
      title: 'Turn a project into a template',
      where: 'Start page › “Projects” › “Template…” › “Included in the template” / “Where to save it”',
      text: 'Choose what to copy (zones and racks, floor plans, devices and cables, network, conventions, print areas, title block) and whether to keep the template on this device or in the organization. History, issues, attachments and site data never go in; the template is a copy and does not follow later changes.',
      keywords: ['template', 'save as template', 'reuse', 'starter project', 'boilerplate', 'standards', 'organization'],
    },
    'projects.download-cloud': {
      title: 'Download a cloud project without opening it',
      where: 'Start page › “Projects” › “Cloud” › “Download locally”',
      text: 'Prepares a local copy of a cloud project on this computer without opening it: useful before heading to a site with no network. The copy stays linked to the cloud and changes sync when you are back online.',
      keywords: ['download', 'local copy', 'offline', 'site', 'cloud', 'no network', 'sync'],
    },
    'projects.newer-cloud-version': {
      title: 'Open a project a colleague has updated',
      where: 'Start page › “Projects” › open › “Newer cloud version”',
      text: 'If someone saved a newer version to the cloud than your local copy, Quorl asks before opening whether to download the cloud version or open the local one anyway. Downloading is usually best, so you do not work on old data.',
      keywords: ['cloud version', 'updated', 'colleague', 'sync', 'local copy', 'newer'],
    },
    'projects.cloud-conflict': {
      title: 'Resolve a conflict with the cloud version',
      where: 'Start page › “Projects” › “Conflict” › “Download cloud version” / “Overwrite the cloud with the local version”',
      text: 'When you save to the cloud a project another client has changed in the meantime, Quorl stops and shows the cloud version’s revision and date. Downloading it discards your local changes; overwriting discards the other person’s: choose knowing who worked on what.',
      keywords: ['conflict', 'overwrite', 'sync', 'cloud version', 'lost changes', 'colleague'],
    },
  },
};

export default content;
