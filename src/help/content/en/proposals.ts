// English help for the proposals area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Pending proposals',
  intro: 'Changes proposed by technicians and AI agents, which become real only when someone who can edit the project approves them.',
  features: {
    'proposals.pending-list': {
      title: 'See the pending proposals',
      where: 'Project › “Pending proposals”',
      text: 'The list shows who proposes what and when; proposals already decided are among the “Resolved” ones.',
      keywords: ['proposals', 'pending', 'change requests', 'technicians', 'review', 'resolved'],
    },
    'proposals.approve-reject': {
      title: 'Approving or rejecting a proposal',
      where: 'Project › Pending proposals',
      text: '“Approve” applies the change to the project as a single undoable edit; “Reject” asks first and closes it. A proposal overtaken by other changes stays pending with the reason.',
      keywords: ['approve', 'reject', 'accept', 'decide', 'proposal', 'technician change'],
    },
    'proposals.approve-all': {
      title: 'Approve all proposals at once',
      where: 'Project › “Pending proposals” › “Approve all”',
      text: 'Each proposal is checked against the project as it is now and applied; those that can no longer be applied stay pending.',
      keywords: ['approve all', 'bulk', 'all proposals', 'accept everything', 'approval', 'accept all', 'in one go', 'suggested changes'],
    },
    'proposals.propose-change': {
      title: 'Propose a change as a technician',
      where: 'Cable Schedule › cable › “Propose change”',
      text: 'With the Technician role you do not edit the project directly: choose the new value and “Send proposal”. A collaborator or the owner decides.',
      keywords: ['propose', 'technician', 'change', 'request', 'cable', 'send proposal'],
    },
    'proposals.propose-repatch': {
      title: 'Propose a new connection for a cable',
      where: 'Cable Schedule › cable › “Propose new connection”',
      text: 'Choose the device and the free compatible port to move the cable’s end to; the proposal goes with the current destination, for comparison.',
      keywords: ['reconnect', 'new destination', 'repatch', 'port', 'move cable', 'technician', 'patching', 'different port', 'suggest'],
    },
    'proposals.agent-review': {
      title: 'Review a change proposed by an AI agent',
      where: 'Project › “Pending proposals” › “Review”',
      text: 'In the desktop app agents’ proposals appear beside the technicians’. “Review” shows what will change, step by step; approving applies exactly what you saw, or asks you to review again if the project has changed.',
      keywords: ['agent', 'ai', 'artificial intelligence', 'preview', 'what will change', 'review'],
    },
    'proposals.agent-preferences': {
      title: 'Approve new projects proposed by agents',
      where: 'Start page › “Preferences” › “AI agent proposals”',
      text: 'Agents’ proposals stay on this computer only, for your account. A proposed new project is approved from here; Quorl creates it locally and the agent cannot read it without a new authorisation.',
      keywords: ['ai agents', 'new project', 'preferences', 'approve', 'authorisation', 'agent proposals'],
    },
  },
};

export default content;
