// English help for the field area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Field',
  intro: 'The project on a phone on site: what to do in the zone you work in, and for every device, cable, rack and issue the card to update with one finger.',
  features: {
    'field.open-field': {
      title: 'Open the project in field mode',
      where: 'Project › “Field”',
      text: 'On a phone the project opens straight on Field; on a computer it is reached from the sidebar, search or the Commissioning rows. “Back” returns to the previous screen, “⌂” to Field’s start screen.',
      keywords: ['field', 'site', 'phone', 'smartphone', 'field mode', 'technician'],
    },
    'field.working-zone': {
      title: 'Choose the zone you work in',
      where: 'Field › “Working zone”',
      text: 'Open a zone and tap “Use as working zone”: counters, lists and work to do narrow to that zone. If the zone is deleted, all zones come back.',
      keywords: ['working zone', 'zone', 'floor', 'area', 'zone filter', 'where I work', 'limit', 'ground floor', 'only one floor', 'today'],
    },
    'field.next-work': {
      title: 'Know what to do now',
      where: 'Field › “To do” › “Next to do”',
      text: 'The start screen shows the zone’s next job: failed tests, blocking issues and unfinished stages, in that order. A tap opens the object.',
      keywords: ['to do', 'next', 'work', 'priority', 'what is missing', 'tasks'],
    },
    'field.search': {
      title: 'Find a device, a cable or an issue',
      where: 'Field › “Search device, code, cable, rack…”',
      text: 'Search by name, code, cable code, issue number, IP, MAC, hostname or VLAN, in the working zone or the whole project.',
      keywords: ['search', 'find', 'code', 'cable code', 'ip', 'mac'],
    },
    'field.device-screen': {
      title: 'Open a device’s card on site',
      where: 'Field › “Devices” › device › “Field data”',
      text: 'The card gathers the device’s commissioning stages, field data (serial number, notes), ports, cables, issues and attachments. Those who can edit the project update it there: every change carries their name and the time.',
      keywords: ['device card', 'serial number', 'field notes', 'commissioning', 'asset tag', 'field data'],
    },
    'field.device-ports': {
      title: 'See what the ports are connected to',
      where: 'Field › device › “Ports”',
      text: 'Each port says whether it is free or in use and which device and port its cable goes to; the filter shows only free or only used ports.',
      keywords: ['ports', 'connections', 'free', 'in use', 'filter ports', 'patching', 'switch port', 'which port', 'phone', 'goes to'],
    },
    'field.cable-work-stages': {
      title: 'Mark a cable’s installation',
      where: 'Field › “Cables” › cable › “Work”',
      text: 'From the cable’s card mark it installed, terminated, labelled and verified, run by run and branch by branch.',
      keywords: ['cable installation', 'terminated', 'labelled', 'verified', 'run', 'branch'],
    },
    'field.cable-tests': {
      title: 'Record and review a cable’s tests',
      where: 'Field › cable › “Record test”',
      text: 'Record the method, result and measurements; the cable’s test history shows every test, newest first, with who made it.',
      keywords: ['cable test', 'certification', 'pass', 'fail', 'test history', 'measurements', 'continuity', 'phone', 'test result', 'tester'],
    },
    'field.rack-screen': {
      title: 'Work on a rack',
      where: 'Field › rack › “Rack view”',
      text: 'The rack’s card shows what is in every unit; a tap opens the device. “Next rack” moves to the zone’s next rack.',
      keywords: ['rack', 'cabinet', 'units', 'rack view', 'next rack', 'occupants'],
    },
    'field.issues-photos': {
      title: 'Open an issue with a photo on the spot',
      where: 'Field › zone › “Zone photos and attachments”',
      text: 'From a device, a cable or a zone open an issue and take a photo. Photos and attached files show as thumbnails, can be downloaded and removed.',
      keywords: ['issue', 'photo', 'attachments', 'take photo', 'problem', 'report', 'photograph', 'defect', 'report on site'],
    },
    'field.network': {
      title: 'Read IP addresses and VLANs on site',
      where: 'Field › “Network” › “Interfaces · IP”',
      text: 'Subnets, VLANs and the devices’ interfaces, with IP, mask and gateway ready to copy with one tap when configuring a unit.',
      keywords: ['ip', 'network', 'subnet', 'vlan', 'copy', 'gateway'],
    },
    'field.history': {
      title: 'See the latest activity',
      where: 'Field › “History ›”',
      text: 'The project’s latest thirty changes, with who made them and when.',
      keywords: ['history', 'recent activity', 'changes', 'who', 'latest', 'log'],
    },
  },
};

export default content;
