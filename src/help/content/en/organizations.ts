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
      keywords: ['members', 'invite', 'roles', 'admin', 'colleagues', 'permissions'],
    },
  },
};

export default content;
