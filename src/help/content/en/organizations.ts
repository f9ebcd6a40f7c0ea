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
  },
};

export default content;
