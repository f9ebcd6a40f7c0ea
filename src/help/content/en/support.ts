// English help for the support area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Support',
  intro: 'Write to Quorl support about a problem, a question or an idea, and find the documentation.',
  features: {
    'support.open': {
      title: 'Open the support page',
      where: 'Start page › “Support”',
      text: 'The page gathers the three kinds of request to support and the documentation. About Quorl and the updates page lead there too.',
      keywords: ['support', 'assistance', 'contact', 'help', 'write', 'help desk'],
    },
    'support.report-problem': {
      title: 'Report a problem',
      where: 'Support › “Report a problem”',
      text: 'Describe what does not work and, if you can, the steps to reproduce it, what you expected and what happened. The request goes with your account and gets a reference.',
      keywords: ['problem', 'error', 'bug', 'not working', 'report', 'defect', 'crash', 'crashed', 'freeze', 'broken'],
    },
    'support.ask-help': {
      title: 'Ask support for help',
      where: 'Support › “Ask for help”',
      text: 'Write your question: support answers you directly. A question put to the assistant can arrive here already written, to check before sending.',
      keywords: ['help', 'question', 'how to', 'assistance', 'technical support', 'ask'],
    },
    'support.request-feature': {
      title: 'Suggest a new feature',
      where: 'Support › “Request a feature”',
      text: 'Describe what you would like to do and why you need it: the use case helps more than the solution.',
      keywords: ['feature', 'idea', 'suggestion', 'request', 'improvement', 'new', 'new function', 'wish'],
    },
    'support.diagnostics': {
      title: 'Attach the technical diagnostics',
      where: 'Support › “Report a problem” › “Attach the technical diagnostics shown in the preview”',
      text: 'The diagnostics add the version, system, sync and update status and the app’s latest errors, with addresses, paths, names and codes removed from the messages. The preview shows exactly what is sent; projects and files are never attached.',
      keywords: ['diagnostics', 'log', 'errors', 'privacy', 'preview', 'technical data'],
    },
    'support.drafts-retry': {
      title: 'Resume a request that did not go out, and keep its reference',
      where: 'Support › “Retry sending”; once sent: “Reference” › “Copy”',
      text: 'Until the server confirms it, the text stays as a draft on this device, even if you close the page. Retrying creates no duplicate: support recognises it. Every request sent gets a reference: copy it and quote it if you write again about the same request.',
      keywords: ['draft', 'retry', 'failed send', 'offline', 'not sent', 'duplicate', 'reference', 'request number', 'ticket', 'case'],
    },
    'support.documentation': {
      title: 'Find the documentation',
      where: 'Support › “Documentation”',
      text: 'Here are the product’s website, the search shortcuts, “About Quorl” and the help index, with every feature and where to find it.',
      keywords: ['documentation', 'manual', 'guide', 'index', 'website', 'instructions'],
    },
    'support.website': {
      title: 'Reach the Quorl website',
      where: 'Support › “Documentation” › “Website:”',
      text: 'The “Documentation” tab links to the Quorl website, where the online documentation will be published. The link opens in the browser, outside the app.',
      keywords: ['website', 'site', 'web page', 'online', 'manual', 'browser', 'address'],
    },
    'support.ask-quorl': {
      title: 'Ask the assistant from the support page',
      where: 'Support › “Documentation” › “Ask Quorl”',
      text: 'The assistant searches the app’s help and answers at once, even offline. If the answer is not enough, “Ask for help” takes the question into the form without sending it.',
      keywords: ['assistant', 'ask quorl', 'answer', 'guide', 'search help', 'question'],
    },
  },
};

export default content;
