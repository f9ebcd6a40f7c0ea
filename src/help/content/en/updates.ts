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
    'updates.auto-check': {
      title: 'Check for updates at every start',
      where: 'Start page › account menu › “Updates” › “Check automatically at start-up”',
      text: 'With the option on, Quorl asks the stable channel for a new version shortly after starting and, if there is one, says so at the top of the start page. It only checks: nothing is downloaded or installed without your confirmation.',
      keywords: ['automatic check', 'start-up', 'update check', 'notification', 'new version', 'stable channel'],
    },
    'updates.restart-to-update': {
      title: 'Restart to finish an update',
      where: 'Start page › “Restart to update”, or “Updates” › “Restart Quorl”',
      text: 'A downloaded update takes effect on restart. Changes not yet sent to the cloud stay saved on this device and go out after the restart; if a local save failed, the restart stays blocked so no work is lost.',
      keywords: ['restart', 'relaunch', 'finish update', 'install', 'unsaved changes', 'cloud'],
    },
    'updates.whats-new': {
      title: 'Read what is new after an update',
      where: 'After the update › what’s-new window › “Got it”',
      text: 'The first time Quorl starts after an update, a window sums up the new version’s release notes. It shows only once; close it with “Got it”.',
      keywords: ['what is new', 'release notes', 'changes', 'changelog', 'new version', 'updated'],
    },
    'updates.installed-version': {
      title: 'See the installed version and when you last checked',
      where: 'Start page › account menu › “Updates” › “Installed version:”',
      text: 'Shows the version in use, the channel (stable) and the time of the last check. Keep it handy when writing to support or comparing behaviour with a colleague.',
      keywords: ['installed version', 'version number', 'channel', 'last check', 'build', 'release'],
    },
    'updates.failed-update': {
      title: 'Recover from a failed update',
      where: 'Start page › account menu › “Updates” › “Retry the download”',
      text: 'If the connection drops, permissions are missing or the signature is invalid, the update stops and the current version stays in use: nothing breaks. Retry the download, or open support from the link at the bottom of the page.',
      keywords: ['update failed', 'error', 'retry', 'connection', 'permissions', 'signature', 'support'],
    },
    'updates.store-web': {
      title: 'Keep Quorl up to date in the web app or the store edition',
      where: 'Start page › account menu › “About Quorl”',
      text: 'Only the desktop app downloaded from the website has the Updates page. The web app updates itself every time it opens and the store edition is updated by the system’s store: there is nothing to download. The version in use is shown under About Quorl.',
      keywords: ['web app', 'store', 'automatic update', 'browser', 'version', 'no download'],
    },
  },
};

export default content;
