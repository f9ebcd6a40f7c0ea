// English help for the about area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'About Quorl',
  intro: 'The version you are running, component licences and useful links.',
  features: {
    'about.version': {
      title: 'See which version of Quorl you are using',
      where: 'Start page › account menu › “About Quorl”',
      text: 'Shows the app’s version number and edition. Mention it when you ask for help or report a problem: it tells at once whether a fix already applies to you.',
      keywords: ['version', 'version number', 'build', 'release', 'which version', 'about', 'running'],
    },
    'about.licenses': {
      title: 'Read the third-party licences',
      where: 'Start page › account menu › “About Quorl” › “Third-party licences”',
      text: 'Lists the open-source components shipped with the app and their licences.',
      keywords: ['licences', 'licenses', 'open source', 'third party', 'copyright', 'legal notices'],
    },
    'about.links': {
      title: 'Find the useful links',
      where: 'Start page › account menu › “About Quorl” › “Links”',
      text: 'Leads to Quorl’s website and legal documents.',
      keywords: ['links', 'website', 'legal documents', 'terms', 'homepage'],
    },
    'about.support-link': {
      title: 'Go from About to support',
      where: 'Start page › account menu › “About Quorl” › “Support”',
      text: 'Below the version there is a link to the support page, with the documentation and the form to report a problem. Note the version shown here first: it is the first thing you will be asked.',
      keywords: ['support', 'help desk', 'help', 'report a problem', 'contact', 'documentation'],
    },
  },
};

export default content;
