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
  },
};

export default content;
