// English help for the organizations area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Organizations',
  intro: 'Teams with members, roles and shared projects.',
  features: {
    'organizations.create': {
      title: 'Create an organization',
      where: 'Start page › “Organizations” › “+ New organization”',
      text: 'An organization gathers the people you share projects, clients and the library with. Whoever creates it is its owner and can add members.',
      keywords: ['organization', 'team', 'company', 'group', 'create', 'share projects'],
    },
    'organizations.members': {
      title: 'Add members and assign roles',
      where: 'Start page › “Organizations” › an organization › “Members” › “Add”',
      text: 'Type the email of someone who already has an account and pick their role. Owners and admins manage members; there must always be at least one owner.',
      keywords: ['members', 'invite', 'roles', 'admin', 'colleagues', 'permissions', 'coworker', 'colleague', 'company', 'rights'],
    },
    'organizations.standards': {
      title: 'Set the organization’s project standards',
      where: 'Start page › “Organizations” › an organization › “Project standards”',
      text: 'Sets the shared rules for the organization’s new projects, such as the default template. Saved standards apply to projects created from then on; only owners and admins can change them.',
      keywords: ['standards', 'rules', 'default template', 'consistency', 'conventions', 'company'],
    },
    'organizations.profile': {
      title: 'Fill in the organization’s profile',
      where: 'Start page › “Organizations” › an organization › “Profile” › “Edit”',
      text: 'The organization’s name, logo and contact details, reused in the title block of its projects.',
      keywords: ['profile', 'company logo', 'company details', 'letterhead', 'contacts'],
    },
    'organizations.projects': {
      title: 'See an organization’s projects',
      where: 'Start page › “Organizations” › an organization › “Projects”',
      text: 'Lists the organization’s cloud projects with the last change and who made it. To add one, create it from the start page and move it here.',
      keywords: ['organization projects', 'shared projects', 'team', 'list', 'cloud'],
    },
    'organizations.templates': {
      title: 'Choose the default template for new projects',
      where: 'Start page › “Organizations” › an organization › “Default template for new projects”',
      text: 'Organization templates are made from a project with “Template…” and the organization as destination. The default one is offered for every new project; deleting it leaves existing projects alone.',
      keywords: ['template', 'default', 'new project', 'standard', 'boilerplate'],
    },
    'organizations.copy-library': {
      title: 'Bring a project’s devices into the organization’s library',
      where: 'Start page › “Organizations” › an organization › “Projects” › “Copy library”',
      text: 'Copies into the organization’s shared library the custom types and your changes to the devices the project uses, so colleagues who open it see the same drawings and ports. For owners and admins only.',
      keywords: ['copy library', 'shared library', 'custom devices', 'colleagues', 'sync library', 'organization'],
    },
    'organizations.move-project': {
      title: 'Move a project out of or into an organization',
      where: 'Start page › “Organizations” › an organization › “Projects” › “Move…”',
      text: 'A project’s owner can move it between personal projects and the organizations they belong to, choosing the destination client if needed.',
      keywords: ['move project', 'transfer', 'organization', 'personal projects', 'owner', 'client'],
    },
    'organizations.share-project': {
      title: 'Share an organization project',
      where: 'Start page › “Organizations” › an organization › “Projects” › “Sharing”',
      text: 'Opens the project’s access management: add organization members as editors, viewers or technicians. The organization’s owners and admins have access anyway; the command shows only to those who can manage the project.',
      keywords: ['sharing', 'access', 'roles', 'editor', 'viewer', 'technician', 'invite'],
    },
    'organizations.delete-cloud-project': {
      title: 'Delete an organization project from the cloud',
      where: 'Start page › “Organizations” › an organization › “Projects” › “Delete from cloud”',
      text: 'Removes the project from the cloud for every member, after a confirmation: it cannot be undone. A local copy on your computer is left untouched; download a backup first if you need to keep it.',
      keywords: ['delete', 'cloud', 'remove project', 'irreversible', 'local copy', 'backup'],
    },
    'organizations.member-role': {
      title: 'Change a member’s role or remove them',
      where: 'Start page › “Organizations” › an organization › “Members” › role / “Remove”',
      text: 'Next to each member choose the role (owner, admin, member) or remove them from the organization. You cannot leave the organization without an owner: such a change is refused.',
      keywords: ['role', 'admin', 'owner', 'remove member', 'permissions', 'team'],
    },
    'organizations.cable-standards': {
      title: 'Set cable numbering and title block for the whole organization',
      where: 'Start page › “Organizations” › an organization › “Project standards” › “Cable numbering”',
      text: 'Among the standards choose how cables are numbered, whether to use the local cable tag, and the fixed title-block fields (drawn by, scale, notes). New projects of the organization then start in line with the firm’s style.',
      keywords: ['cable numbering', 'standards', 'title block', 'house style', 'cable tag', 'rules', 'consistency'],
    },
    'organizations.delete': {
      title: 'Delete an organization',
      where: 'Start page › “Organizations” › an organization › “Delete organization”',
      text: 'Only the owner sees this command. After confirming, the organization disappears for every member and this cannot be undone: move the projects you want to keep elsewhere first.',
      keywords: ['delete organization', 'close', 'remove team', 'irreversible', 'owner'],
    },
  },
};

export default content;
