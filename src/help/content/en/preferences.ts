// English help for the preferences area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Preferences',
  intro: 'Settings for this device: language, appearance, date format and guides. They belong to no project.',
  features: {
    'preferences.language': {
      title: 'Change the interface language',
      where: 'Start page › account menu › “Preferences” › “Language”',
      text: 'Changes the app’s texts on this device; project names, tags and data stay as they are. The app reloads to apply the choice.',
      keywords: ['language', 'english', 'italian', 'translation', 'locale', 'interface'],
    },
    'preferences.theme': {
      title: 'Switch between light and dark theme',
      where: 'Start page › account menu › “Preferences” › “Appearance”',
      text: 'Picks the light or dark theme for the interface. Prints and PDF exports always stay on a white background.',
      keywords: ['theme', 'dark mode', 'light mode', 'colours', 'appearance', 'night'],
    },
    'preferences.date-format': {
      title: 'Choose how dates appear in the title block',
      where: 'Start page › account menu › “Preferences” › “Date format”',
      text: 'Sets the date format of the title block in prints and PDF and DXF exports for every project without its own. A project can override it in Project Overview, under the project info.',
      keywords: ['date', 'date format', 'title block', 'day month year', 'print', 'dxf'],
    },
    'preferences.first-use-guides': {
      title: 'Turn the first-use guides on or review them',
      where: 'Start page › account menu › “Preferences” › “First-use guides”',
      text: 'Guides are small cards that explain a screen the first time you open it. Turn them all off here, or use “Review all guides” to bring back even the ones you closed for good. The choice applies to this device only.',
      keywords: ['guides', 'tutorial', 'tips', 'onboarding', 'help', 'reset guides'],
    },
    'preferences.update-check': {
      title: 'Check for updates at start-up',
      where: 'Start page › account menu › “Preferences” › “Check automatically at start-up (stable channel)”',
      text: 'With this on, the desktop app checks for a new version every time it starts. It only checks: nothing is downloaded or installed without your say-so.',
      keywords: ['automatic updates', 'start-up', 'new version', 'check', 'stable channel'],
    },
    'preferences.theme-in-project': {
      title: 'Switch theme without leaving the project',
      where: 'Project › navigation bar › “Light theme” / “Dark theme”',
      text: 'In the project’s navigation bar a button switches between dark and light theme, just like the choice in Preferences. Handy on site when the light changes; prints stay on a white background.',
      keywords: ['theme', 'dark', 'light', 'dark mode', 'brightness', 'on site', 'contrast'],
    },
    'preferences.agent-access': {
      title: 'Let a local AI agent read your projects',
      where: 'Start page › account menu › “Preferences” › “AI agent access (MCP)” › “Allow local agents to read projects”',
      text: 'Starts a small server on your computer, reachable only from 127.0.0.1, that an MCP-compatible AI assistant can ask for the data of the projects you authorize. If another program holds the port, close it and turn the option on again.',
      keywords: ['ai agent', 'mcp', 'assistant', 'local server', 'artificial intelligence', 'automation', 'integration'],
    },
    'preferences.agent-authorization': {
      title: 'Authorize an agent on chosen projects',
      where: 'Start page › account menu › “Preferences” › “New authorization” › “Readable projects” / “Expiry”',
      text: 'Name the client, choose the projects it may read (future ones too, if you like), an expiry from one hour to 30 days, and whether it may propose changes or new projects. Without those options it cannot change anything; proposals always need your approval.',
      keywords: ['authorization', 'agent', 'readable projects', 'expiry', 'permissions', 'proposals', 'client'],
    },
    'preferences.agent-token': {
      title: 'Set up the agent with the token you receive',
      where: 'Start page › account menu › “Preferences” › “Server address” / “Other clients (JSON)”',
      text: 'Once the authorization is created, Quorl shows the server address and a ready configuration to copy into your client. Copy it straight away: the token is not shown again, and anyone holding it can read the chosen projects until it expires or you revoke it.',
      keywords: ['token', 'configuration', 'copy', 'json', 'server address', 'key', 'secret'],
    },
    'preferences.agent-revoke': {
      title: 'Revoke an agent’s access',
      where: 'Start page › account menu › “Preferences” › “AI agent access (MCP)” › “Revoke”',
      text: 'Each active authorization is listed with its permissions and expiry date. Revoke it as soon as it is no longer needed or if the token may have fallen into the wrong hands: from then on the agent reads nothing.',
      keywords: ['revoke', 'block agent', 'token', 'security', 'authorizations', 'expiry'],
    },
  },
};

export default content;
