// English help for the commissioning area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Commissioning',
  intro: 'Progress of the work on site: device and cable stages, tests, issues and the report to hand over.',
  features: {
    'commissioning.progress': {
      title: 'See how far the site has got',
      where: 'Project › “Commissioning”',
      text: 'Three boxes count devices, cables and issues: how many are complete, how many are still “To commission”, how many have a failed test or are blocked. Clicking a number opens the filtered list.',
      keywords: ['progress', 'work status', 'site', 'percentage', 'acceptance', 'completion', 'already installed', 'how far'],
    },
    'commissioning.todo': {
      title: 'Know what to do first',
      where: 'Commissioning › “To do”',
      text: 'The list puts failed tests first, then objects with a blocking issue, then those under way and those not started. Complete objects are left out.',
      keywords: ['to do', 'priorities', 'open work', 'what is missing', 'task list', 'pending'],
    },
    'commissioning.zone-search': {
      title: 'Work on one zone or look for an object',
      where: 'Commissioning › “Filter by zone”',
      text: 'The zone filter narrows the boxes, lists and issues to one zone. Search finds devices, codes and cables as you type.',
      keywords: ['zone', 'filter', 'search', 'code', 'floor', 'work area'],
    },
    'commissioning.device-stages': {
      title: 'Mark a device’s stages',
      where: 'Commissioning › “Devices” › “Commissioning status”',
      text: 'A device goes through installation, power, configuration and functional check. Each stage has its status; “✓ Mark commissioned” completes the unset ones and leaves the “Not applicable” ones as they are.',
      keywords: ['device stages', 'installed', 'powered', 'configured', 'functional check', 'commissioned', 'mounted', 'device status'],
    },
    'commissioning.cable-stages': {
      title: 'See how far each cable’s installation has come',
      where: 'Commissioning › “Cables” › “Installation status”',
      text: 'A cable is complete after five stages: installed, terminated, labelled, test PASS and verified; the column shows where each one stands. A cable whose runs are in different states is mixed and does not count as installed.',
      keywords: ['cable installation', 'termination', 'labelling', 'cable pulled', 'cable stages', 'verified'],
    },
    'commissioning.cable-tests': {
      title: 'Record a cable test',
      where: 'Commissioning › cable › “Record test”',
      text: 'Choose the method, the result and, if you like, measurements with units. A cable whose last test is FAIL goes back to the top of “To do” until a new test passes.',
      keywords: ['cable test', 'certification', 'pass', 'fail', 'measurements', 'result', 'tester', 'certifier', 'test result', 'fluke'],
    },
    'commissioning.issues': {
      title: 'Open an issue',
      where: 'Commissioning › “Issue” › “+ New issue”',
      text: 'An issue has a title, a category, a priority and can be linked to a device, a cable or the zone. Priority orders the list; a blocking issue blocks the linked object until it is resolved. “Assigned to” says who must close it: a name or a team.',
      keywords: ['issue', 'problem', 'defect', 'report', 'punch list', 'snag', 'site problem', 'priority', 'blocking', 'assign', 'team'],
    },
    'commissioning.issue-photos': {
      title: 'Document an issue with a photo',
      where: 'Commissioning › “+ New issue” › “Photo (optional)”',
      text: 'Take a photo or pick a file while creating the issue. If the photo cannot be saved, the issue is still created and the message says so.',
      keywords: ['photo', 'picture', 'attachment', 'take photo', 'documentation', 'evidence'],
    },
    'commissioning.issue-search': {
      title: 'Find an issue in the list',
      where: 'Commissioning › “Issue” › “Search #number, title, assignee…”',
      text: 'Search by number (with #), by title or by assignee, and narrow by status and priority: at first the list shows those still to resolve. Handy in a site meeting to pull up a report at once.',
      keywords: ['search issue', 'find', 'filter', 'assignee', 'issue number', 'unresolved', 'priority', 'list'],
    },
    'commissioning.health': {
      title: 'Check the commissioning errors',
      where: 'Commissioning › commissioning checks (whole project)',
      text: 'The panel gathers errors, warnings and information over the whole project, such as a failed test or an object commissioned with an open issue. Each entry leads to the object.',
      keywords: ['checks', 'errors', 'warnings', 'consistency', 'validation', 'project health'],
    },
    'commissioning.cable-schedule': {
      title: 'Go to the Cable Schedule for a cable',
      where: 'Commissioning › “Cables” › “→ Open in Cable Schedule”',
      text: 'The installation status of each run and branch is changed in the Cable Schedule, where the cable opens already selected.',
      keywords: ['cable schedule', 'cable list', 'runs', 'branches', 'installation status', 'open cable'],
    },
    'commissioning.report': {
      title: 'Print the commissioning report',
      where: 'Commissioning › “🖨 Export / Print” › “Current view”',
      text: 'The report gives the progress, the devices, the cables with their tests and the issues of the chosen zone, with the project’s title block, on paper or as PDF.',
      keywords: ['report', 'handover', 'print', 'pdf', 'delivery', 'acceptance', 'acceptance report', 'handover report', 'client report'],
    },
  },
};

export default content;
