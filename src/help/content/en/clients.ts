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
    'clients.choose-organization': {
      title: 'Open the right organization’s client book',
      where: 'Start page › “Clients” › choose an organization',
      text: 'Clients belong to an organization: if you are in more than one, first choose which address book to open. “← Organizations” goes back to the choice. Without organizations the section invites you to create one.',
      keywords: ['address book', 'clients', 'organization', 'choose', 'client list', 'contacts'],
    },
    'clients.company-details': {
      title: 'Record a client’s company and contact details',
      where: 'Start page › “Clients” › “+ New client” › “Company name” / “VAT number” / “Contact person”',
      text: 'Besides the name you can store the company name, VAT number, tax code, phone and email, address and the contact person with their email and phone. Only the name is required; the client page shows the fields you filled in.',
      keywords: ['company name', 'vat number', 'contact person', 'address', 'contact details', 'tax code', 'phone'],
    },
    'clients.logo': {
      title: 'Add a client’s logo',
      where: 'Start page › “Clients” › a client › edit › “Logo (optional)”',
      text: 'Upload the client’s logo once in the address book: it shows on their page and is ready for the projects you assign to them. Use a clean image on a transparent or white background that also prints well.',
      keywords: ['logo', 'brand mark', 'image', 'client', 'title block', 'brand'],
    },
    'clients.project-count': {
      title: 'See how many projects each client has',
      where: 'Start page › “Clients” › the client list',
      text: 'Next to each active client the list shows how many of the organization’s cloud projects are assigned to them. A client with zero projects is a good candidate for the archive.',
      keywords: ['project count', 'how many projects', 'active clients', 'list', 'overview', 'jobs'],
    },
    'clients.open-project': {
      title: 'Open a project from the client page',
      where: 'Start page › “Clients” › a client › “Projects” › project name',
      text: 'Clicking a project’s name on the client page opens it just as from the start page, downloading it from the cloud if this computer has no copy yet.',
      keywords: ['open project', 'client projects', 'jobs', 'cloud', 'download', 'contract'],
    },
  },
};

export default content;
