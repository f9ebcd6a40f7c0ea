// English help for the history area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'History',
  intro: 'Who changed what and when, the project’s stage, revisions to compare and restore, and the project’s saves and versions in the cloud.',
  features: {
    'history.audit-log': {
      title: 'See what changed in the project',
      where: 'Project › “History” › “History”',
      text: 'Every recorded change is a row with its date, scope, author and description, newest first.',
      keywords: ['history', 'log', 'changes', 'audit', 'activity log', 'who changed', 'every edit', 'change log', 'activity'],
    },
    'history.audit-filters': {
      title: 'Find a change in the history',
      where: 'History › “Search in the history…”',
      text: 'Search the events’ text and narrow by scope, by author and by date range. The filters add up.',
      keywords: ['search', 'filter', 'author', 'scope', 'dates', 'period'],
    },
    'history.audit-provenance': {
      title: 'Understand who made a change',
      where: 'History › “Author” column',
      text: 'The author is the person who acted, or who approved a proposal. A local project without sign-in has no authenticated user. “Go →” leads to the changed object if it still exists.',
      keywords: ['author', 'who', 'provenance', 'user', 'approved by', 'responsible', 'who removed', 'who deleted', 'who changed', 'yesterday'],
    },
    'history.audit-cloud': {
      title: 'Load older events from the cloud',
      where: 'History › “Load older events from the cloud”',
      text: 'For a cloud project the history joins this device’s events with those recorded on the server; older ones load in batches.',
      keywords: ['cloud', 'older events', 'load more', 'server', 'full history'],
    },
    'history.lifecycle': {
      title: 'Change the project’s stage',
      where: 'History › “Project stage” › “Change stage…”',
      text: 'The five stages run from draft through engineering, installation and commissioning to as built. Skipping a stage or going back asks for confirmation and a recommended reason; a revision can be created before the change.',
      keywords: ['stage', 'lifecycle', 'project status', 'handover', 'advance stage', 'reopen', 'design', 'installation', 'phase', 'move to'],
    },
    'history.revision-create': {
      title: 'Fix a state of the project as a revision',
      where: 'History › “Revisions” › “New revision”',
      text: 'A revision is an unchangeable snapshot of the project, with a number, name and note: for example the issue for a tender. It is not a second project to edit.',
      keywords: ['revision', 'snapshot', 'issue for tender', 'version', 'freeze', 'rev', 'handover', 'issue for construction', 'current state'],
    },
    'history.revision-compare': {
      title: 'Compare two revisions',
      where: 'History › “Revisions” › “Compare”',
      text: 'Pick revision A and B, or the current state: the comparison lists the devices and cables added, changed and removed, field by field.',
      keywords: ['compare', 'differences', 'diff', 'revisions', 'what changed', 'added removed', 'r1', 'r2', 'compare versions'],
    },
    'history.revision-restore': {
      title: 'Go back to a revision',
      where: 'History › “Revisions” › “Restore…”',
      text: 'The project takes the revision’s data back; the current state is first saved as an automatic revision. The stage and the list of revisions stay, the undo history is cleared.',
      keywords: ['restore', 'go back', 'recover', 'previous revision', 'undo changes', 'bring back', 'previous version', 'last week', 'roll back'],
    },
    'history.revision-share': {
      title: 'Share a revision with the team',
      where: 'History › “Revisions” › “Share”',
      text: 'Uploads the snapshot of a revision made on this device to the cloud, so that those working on the project can look at it and compare it.',
      keywords: ['share revision', 'upload', 'cloud', 'team', 'snapshot'],
    },
    'history.cloud-saves': {
      title: 'See the saves in the cloud',
      where: 'History › “Cloud saves”',
      text: 'Lists the project’s saves that reached the server, with who made them and when, from other devices too.',
      keywords: ['saves', 'sync', 'cloud', 'activity', 'devices'],
    },
    'history.cloud-versions': {
      title: 'Create and restore versions in the cloud',
      where: 'History › “Cloud versions” › “+ Create version”',
      text: 'A cloud version keeps the project’s synced state on the server under a name. Sync before creating one; a restore warns that it changes the project for everyone.',
      keywords: ['cloud version', 'save version', 'restore version', 'server', 'restore point'],
    },
    'history.conflict-compare': {
      title: 'Settle a conflict between this device and the cloud',
      where: 'Sync status › “Compare local and cloud version”',
      text: 'When the project changed both here and in the cloud, the comparison shows the differences between the two versions before you choose which to keep.',
      keywords: ['conflict', 'sync', 'compare', 'local', 'cloud', 'differences', 'offline', 'cloud copy', 'different'],
    },
    'history.revision-before-stage': {
      title: 'Fix a revision before changing the stage',
      where: 'History › “Project stage” › “Change stage…” › “Create a revision of the current state before the change”',
      text: 'With the option ticked, Quorl keeps the current state as a revision before the stage changes: it is named “End” followed by the stage being closed, with the destination stage as its note. In a cloud project the revision is uploaded before the change. The option shows only to those who may both change the stage and create revisions.',
      keywords: ['revision', 'end of stage', 'stage change', 'handover', 'snapshot', 'phase change', 'freeze', 'close stage'],
    },
  },
};

export default content;
