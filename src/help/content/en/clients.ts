// English help for the clients area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Clients',
  intro: 'An organization’s client records, to link to projects.',
  features: {
    'clients.create': {
      title: 'Add a new client',
      where: 'Start page › “Clients” › “+ New client”',
      text: 'A client belongs to one organization and is visible to its members. Its name, logo and notes are reused in the title block of linked projects.',
      keywords: ['client', 'customer', 'records', 'new client', 'client logo', 'contacts'],
    },
    'clients.archive': {
      title: 'Archive a client you no longer work for',
      where: 'Start page › “Clients” › a client › “Archive”',
      text: 'An archived client is no longer offered for new projects but stays visible on the ones already linked. You can reactivate it at any time.',
      keywords: ['archive', 'inactive client', 'hide', 'reactivate', 'tidy list'],
    },
  },
};

export default content;
