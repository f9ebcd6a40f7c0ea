// English help for the frontPanel area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'I/O Mapping',
  intro: 'The switches’ fronts port by port: what is connected where, port status, VLANs and the sheets to hand over.',
  features: {
    'frontPanel.switch-panel': {
      title: 'See a switch’s front panel',
      where: 'Project › “I/O Mapping” › “Switch”',
      text: 'On the left are the project’s switches by zone, with their free ports and cascade links. Pick one: its front appears in the middle with every port and the device connected to it.',
      keywords: ['switch', 'front panel', 'ports', 'patching', 'port map', 'network'],
    },
    'frontPanel.port-status-view': {
      title: 'Check the ports’ status',
      where: 'I/O Mapping › “Port status”',
      text: 'Each port is coloured by its status: free, in use, PoE active or cascade link to another switch. The legend under the panel explains the colours.',
      keywords: ['port status', 'free', 'in use', 'colours', 'legend', 'used ports'],
    },
    'frontPanel.vlan-view': {
      title: 'See the VLANs on the ports',
      where: 'I/O Mapping › “VLAN”',
      text: 'In the VLAN view each port takes its VLAN’s colour; clicking a port selects it so you can assign a VLAN from the panel on the right.',
      keywords: ['vlan', 'vlan colours', 'segmentation', 'port vlan', 'virtual lan'],
    },
    'frontPanel.drag-connect': {
      title: 'Connect or move a cable by dragging',
      where: 'I/O Mapping › switch panel',
      text: 'Drag from one port to another: the cable end moves, or a new cable is made when the starting port was free. A port already in use refuses the cable and nothing changes.',
      keywords: ['connect', 'drag', 'move cable', 'patch', 'free port', 'reconnect'],
    },
    'frontPanel.connection-picker': {
      title: 'Choose the device to connect to a port',
      where: 'I/O Mapping › port › “Complete connection”',
      text: 'Dropping a cable outside any port, or opening a free port’s details, shows the devices with free compatible ports; search by name or port and pick one.',
      keywords: ['connection', 'search device', 'compatible port', 'choose port', 'complete'],
    },
    'frontPanel.to-assign': {
      title: 'Find the devices still to connect',
      where: 'I/O Mapping › “To assign”',
      text: 'The list shows the devices that still have free network ports, so you see what is left to connect. Those who can edit the project drag them onto a switch port to connect them.',
      keywords: ['to assign', 'not connected', 'free ports', 'network devices', 'missing', 'not plugged', 'unplugged', 'no switch', 'not connected yet'],
    },
    'frontPanel.disconnect': {
      title: 'Disconnect a device from a port',
      where: 'I/O Mapping › port › “Disconnect”',
      text: 'The cable is taken away and the device goes among this session’s removed devices, from where it can be connected again.',
      keywords: ['disconnect', 'remove cable', 'free port', 'unplug', 'detach'],
    },
    'frontPanel.removed': {
      title: 'Reconnect a device just disconnected',
      where: 'I/O Mapping › “Removed”',
      text: 'Devices disconnected in this session stay here: dragging one onto a port brings its cable back under its code. If that code has been used meanwhile, the connection is refused with a message.',
      keywords: ['removed', 'reconnect', 'cable code', 'restore', 'disconnected'],
    },
    'frontPanel.status-override': {
      title: 'Force the status shown on a port',
      where: 'I/O Mapping › port › “Status”',
      text: 'Normally the status follows from the connections (“Automatic”); you can set another, for example to mark as free a port that is about to be freed.',
      keywords: ['port status', 'force status', 'in use', 'free', 'automatic'],
    },
    'frontPanel.vlan-catalogue': {
      title: 'Define the project’s VLANs',
      where: 'I/O Mapping › “VLAN” › “+ Add”',
      text: 'Give each VLAN that can be chosen on the ports a number, a name and a colour. Deleting a VLAN in use asks first and takes it off the ports.',
      keywords: ['vlan', 'new vlan', 'vlan number', 'colour', 'vlan list', 'catalogue', 'create vlan', 'vlan id', 'cameras'],
    },
    'frontPanel.port-peer': {
      title: 'See what a port is connected to',
      where: 'I/O Mapping › click a port › “Details” › “Linked to”',
      text: 'Clicking a switch port, the details panel says which device and which of its ports the cable reaches, with the cable tag. A free port says so in one line.',
      keywords: ['linked to', 'port', 'where it goes', 'which device', 'cable tag', 'destination', 'switch', 'patch'],
    },
    'frontPanel.multi-select': {
      title: 'Assign a VLAN to one port or to many at once',
      where: 'I/O Mapping › port › “Assign VLAN”, or “☑ Multiple selection”',
      text: 'For one port, “Assign VLAN” in its details picks one of the project’s VLANs, or none. For many, turn on multiple selection, click the ports and assign the VLAN to all of them in one go; “Deselect all” clears the choice.',
      keywords: ['multiple selection', 'many ports', 'bulk vlan', 'select ports', 'deselect', 'several ports', 'at once', 'same vlan', 'assign vlan', 'port vlan'],
    },
    'frontPanel.labels': {
      title: 'Choose what is written on the ports',
      where: 'I/O Mapping › “Labels”',
      text: 'Each port can show the connected device’s name, its code, the cable code or the PoE watts it draws.',
      keywords: ['labels', 'name', 'code', 'cable code', 'poe', 'watts'],
    },
    'frontPanel.print-export': {
      title: 'Print the switches or export them as DXF',
      where: 'I/O Mapping › “🖨 Export / Print” › “All switches”',
      text: 'Each switch goes to PDF on a sheet of its own, with a cover and index when there is more than one; you can also export just the current switch, a zone or one switch. “⬇ Export DXF” writes the panels for CAD.',
      keywords: ['print switches', 'pdf', 'dxf', 'cad', 'port sheet', 'export'],
    },
  },
};

export default content;
