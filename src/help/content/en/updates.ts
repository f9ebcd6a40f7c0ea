// English help for the updates area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Updates',
  intro: 'How the desktop app checks for, downloads and installs new versions.',
  features: {
    'updates.check': {
      title: 'Check whether a new version is out',
      where: 'Start page › account menu › “Updates” › “Check for updates”',
      text: 'Asks the stable channel whether a newer version exists and shows its release notes. Nothing is installed until you choose to.',
      keywords: ['update', 'new version', 'check', 'upgrade', 'release notes', 'what’s new'],
    },
    'updates.install': {
      title: 'Download and install an update',
      where: 'Start page › account menu › “Updates” › “Download and install”',
      text: 'Downloads the new version, checks its signature and installs it; then Quorl restarts. If a local save failed, the restart is held back so no edits are lost.',
      keywords: ['install', 'download', 'update app', 'restart', 'signature', 'upgrade'],
    },
  },
};

export default content;
