// English texts of the I/O Mapping view, the rack and switch panel drawings and the rack bill of
// materials.
import type { MessageTable } from '../../src/i18n/translate';

export const IO_MAPPING_MESSAGES: MessageTable = {
  // view
  'Stato porte': 'Port status',
  '☑ Selezione multipla': '☑ Multiple selection',
  'Seleziona più porte per assegnare una VLAN a tutte in un colpo solo': 'Select several ports to assign a VLAN to all of them at once',
  'Mostra il nome del dispositivo collegato': 'Show the name of the connected device',
  'Mostra il codice univoco o il codice prodotto del dispositivo collegato': 'Show the unique code or the part number of the connected device',
  'Mostra la sigla del cavo': 'Show the cable code',
  'Mostra i watt assorbiti in PoE dal dispositivo collegato': 'Show the PoE watts drawn by the connected device',
  'Switch e dispositivi': 'Switches and devices',
  'Da assegnare': 'To assign',
  'Nessun dispositivo con porte libere collegabili.': 'No device with free connectable ports.',
  'Nessun dispositivo scollegato in questa sessione.': 'No device disconnected in this session.',
  'Nessun dispositivo di rete nel progetto. Aggiungine uno dalla libreria nella vista System Schematic (categoria "Rete").':
    'No network device in the project. Add one from the library in the System Schematic view ("Network" category).',
  'Click su una porta per assegnarle una VLAN dal pannello a destra. Trascina per collegarla o ricollegarla.':
    'Click a port to assign it a VLAN from the panel on the right. Drag to connect or reconnect it.',
  'Seleziona un dispositivo di rete dalla lista a sinistra.': 'Select a network device from the list on the left.',
  "Click su una porta per vederne i dettagli e assegnarle una VLAN. Trascina da una porta a un'altra compatibile per collegarle; rilascia fuori da un pannello per cercare il dispositivo di destinazione.":
    'Click a port to see its details and assign it a VLAN. Drag from one port to another compatible one to connect them; release outside a panel to search for the destination device.',
  Occupata: 'Occupied',
  'PoE attivo': 'PoE active',
  'Link a cascata': 'Cascade link',
  // details and picker
  '{n} porta selezionata': '{n} port selected',
  '{n} porte selezionate': '{n} ports selected',
  'plural|{n} porte selezionate': { one: '{n} port selected', other: '{n} ports selected' },
  'Assegna VLAN': 'Assign VLAN',
  'Scegli VLAN…': 'Choose VLAN…',
  'Forza lo stato mostrato su questa porta invece di dedurlo automaticamente.': 'Force the status shown on this port instead of deducing it automatically.',
  Scollega: 'Disconnect',
  'Libera — trascina per collegarla.': 'Free — drag to connect it.',
  'Completa collegamento': 'Complete connection',
  'Da {0} · {1}': 'From {0} · {1}',
  // VLAN catalogue
  'Definisci qui le VLAN selezionabili sulle porte degli switch nella vista VLAN.': 'Define here the VLANs that can be chosen for switch ports in the VLAN view.',
  'Nome VLAN': 'VLAN name',
  'Numero VLAN': 'VLAN number',
  'Elimina VLAN': 'Delete VLAN',
  ID: 'ID',
  'Nome nuova VLAN (es. Voce, Ospiti...)': 'New VLAN name (e.g. Voice, Guests...)',
  'VLAN {0} è usata da {1}, {2} e {3}. Eliminarla le scollega tutte.': 'VLAN {0} is used by {1}, {2} and {3}. Deleting it unlinks them all.',
  // drawings and bill of materials
  '{0} (U{1}-U{2}) — {3}U totali — Zona: {4}': '{0} (U{1}-U{2}) — {3}U total — Zone: {4}',
  '{0} (U{1}-U{2}) — {3}U totali': '{0} (U{1}-U{2}) — {3}U total',
  '{0} — {1}U — Zona: {2}': '{0} — {1}U — Zone: {2}',
  'Altezza (U)': 'Height (U)',
  'In {0}': 'In {0}',
  'distinta-materiali': 'bill-of-materials',
  completo: 'complete',
  // export menu
  '⬇ Esporta CSV distinta rack': '⬇ Export rack BOM CSV',
  'Esporta la distinta materiali (BOM) di ogni rack — posizione U, dispositivo, marca/modello, codici, watt':
    'Export the bill of materials (BOM) of every rack — U position, device, make/model, codes, watts',
  'Esporta ogni rack in DXF (CAD) — elevazione schema e CAD proporzionale affiancate, come a schermo':
    'Export every rack as DXF (CAD) — schema and proportional CAD elevations side by side, as on screen',
  'Esporta i pannelli switch/rete in DXF (CAD) — porte, stato collegamento e dispositivo collegato':
    'Export the switch/network panels as DXF (CAD) — ports, connection status and connected device',
  'Tutti gli switch': 'All switches',
  'tutti gli switch': 'all switches',
  'Switch corrente': 'Current switch',
  'switch corrente': 'current switch',
  'Switch: {0}': 'Switch: {0}',
  'switch "{0}"': 'switch "{0}"',
  '{0}_tutti-gli-switch.pdf': '{0}_all-switches.pdf',
  '{0}_zona-{1}.pdf': '{0}_zone-{1}.pdf',
  '⬇ Esporta DXF tutto il progetto': '⬇ Export whole project DXF',
  'Esporta System Schematic, ogni Rack Layout e i pannelli switch/rete in un unico file DXF (CAD), affiancati':
    'Export the System Schematic, every Rack Layout and the switch/network panels into a single DXF (CAD) file, side by side',
};
