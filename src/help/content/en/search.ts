// English help for the search area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Search and go to',
  intro: 'Search finds projects, organizations and clients from the start page, and devices, cables, zones and views inside an open project.',
  features: {
    'search.open-dashboard': {
      title: 'Open search from the start page',
      where: 'Start page › top bar › “Search”',
      text: 'Opens the search window over the start page: type part of a project, organization or client name and pick the result with the arrow keys and Enter. Ctrl+K (Cmd+K on a Mac) opens it too; Esc closes it without changing anything.',
      keywords: ['search', 'find project', 'ctrl+k', 'command palette', 'quick open', 'lookup'],
    },
    'search.dashboard-go-to': {
      title: 'Jump to a start-page section',
      where: 'Start page › “Search” › “Go to”',
      text: 'The sections group lists the Device library, Organizations, Clients, Preferences and the other pages: type a section name and press Enter to open it without going through the side menu.',
      keywords: ['go to', 'section', 'navigate', 'preferences', 'library', 'menu'],
    },
    'search.dashboard-favorites-recent': {
      title: 'Find your favourite and recent projects',
      where: 'Start page › “Search” › “Favourites” / “Recent”',
      text: 'With nothing typed, the window lists your favourite projects first and then the ones opened lately on this device, so you get back to today’s work in two keystrokes.',
      keywords: ['favourites', 'favorites', 'recent', 'last opened', 'starred', 'reopen'],
    },
    'search.project-open': {
      title: 'Search inside an open project',
      where: 'Project › side menu › “Search”',
      text: 'Inside a project, search finds devices by name or tag, cables, racks, zones, subnets, VLANs, IP and MAC addresses. Ctrl+K (Cmd+K on a Mac) opens it from any view; the result you pick takes you to the right view with the object selected.',
      keywords: ['search project', 'find device', 'find cable', 'ip address', 'mac address', 'ctrl+k', 'tag'],
    },
    'search.project-go-to-views': {
      title: 'Switch to another project view',
      where: 'Project › “Search” › “Go to”',
      text: 'Type the name of a view, such as System Schematic or Cable Schedule, and choose “Open”: the view opens without touching the side menu. Handy on small screens, where the menu is tucked away.',
      keywords: ['view', 'go to', 'switch view', 'open schematic', 'navigation', 'shortcut', 'jump', 'racks view', 'quickly'],
    },
    'search.project-find-lists': {
      title: 'Search one kind of object only',
      where: 'Project › “Search” › “Find”',
      text: 'The finders group narrows the results to one list, for example only cables or only VLANs: useful in large projects where a tag shows up in many places. “← All searches” goes back to the full search.',
      keywords: ['filter search', 'cables only', 'devices only', 'vlan', 'subnet', 'rack', 'scoped search'],
    },
    'search.project-favorites-recent': {
      title: 'Star a project object as a favourite',
      where: 'Project › “Search” › “Add to favourites”',
      text: 'The star beside each result adds it to the project’s favourites; with nothing typed, favourites and recent items come first. A favourite that no longer exists is marked as gone.',
      keywords: ['favourites', 'favorites', 'star', 'bookmark', 'recent', 'quick access'],
    },
    'search.dashboard-cloud-projects': {
      title: 'Open a cloud-only project from search',
      where: 'Start page › “Search” › “Cloud projects” › “Download and open”',
      text: 'Search also finds cloud projects you don’t have on this device yet: “Download and open” fetches a local copy and opens it. The cloud list is unavailable offline.',
      keywords: ['cloud projects', 'download', 'open project', 'other computer', 'sync', 'online'],
    },
    'search.ask-quorl': {
      title: 'Ask Quorl how to do something',
      where: 'Start page › “Search” › “Ask Quorl”',
      text: 'Type the question in search and choose “Ask Quorl”: the assistant searches the app’s help, says where the feature is and, when you can use it here, takes you there. If that is not enough, it hands the question to support without sending it.',
      keywords: ['assistant', 'question', 'how to', 'help', 'guide', 'ask'],
    },
    'search.project-objects': {
      title: 'Find an object by tag, IP or issue number',
      where: 'Project › “Search” › “Device, code, cable, rack, zone, #issue, IP, MAC, host name, VLAN, command…”',
      text: 'Part of the text is enough: a cable tag, a rack name, an IP, a MAC or a hostname. Type # and a number to find an issue. Results are grouped by type, with the zone or rack as a subtitle.',
      keywords: ['search tag', 'find ip', 'mac', 'hostname', 'issue', 'number', 'objects'],
    },
    'search.project-go-to-destination': {
      title: 'Choose which view opens a result',
      where: 'Project › “Search” › a result › “System Schematic” / “Rack Layout” / “Cable Schedule”',
      text: 'A device or cable can appear in several views: next to the result are buttons for the views it really exists in, and the one you pick opens that view with the object selected. On a phone the field card is offered first.',
      keywords: ['go to', 'open in', 'show on schematic', 'rack', 'cable schedule', 'select', 'destination'],
    },
    'search.keyboard': {
      title: 'Use search without the mouse',
      where: 'Start page or project › “Search” › “↑↓ choose” / “↵ open” / “Esc close”',
      text: 'Ctrl+K (Cmd+K on a Mac) opens search anywhere. The arrow keys move through results, Enter runs the highlighted result’s first command and Esc closes. The hints at the bottom of the window remind you.',
      keywords: ['keyboard', 'shortcut', 'ctrl k', 'cmd k', 'arrow keys', 'enter', 'esc'],
    },
  },
};

export default content;
