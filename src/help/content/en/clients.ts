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
    'clients.edit': {
      title: 'Edit a client’s details',
      where: 'Start page › “Clients” › a client › “Edit”',
      text: 'Changes the client’s name, logo and notes. Linked projects show the new details the next time they are printed.',
      keywords: ['edit client', 'client details', 'logo', 'notes', 'update'],
    },
    'clients.archived': {
      title: 'Find and reactivate archived clients',
      where: 'Start page › “Clients” › “Archived” › “Reactivate”',
      text: 'Archived clients are kept in a separate list; reactivate them there to assign them to projects again.',
      keywords: ['archived', 'reactivate', 'old clients', 'restore', 'history'],
    },
    'clients.projects': {
      title: 'See a client’s projects',
      where: 'Start page › “Clients” › a client › “Projects”',
      text: 'The client’s page lists the projects it is assigned to, so you quickly find every job done for them.',
      keywords: ['client projects', 'jobs', 'work history', 'client history', 'list'],
    },
  },
};

export default content;
