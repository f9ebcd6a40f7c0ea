// The equipmentSchedule area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'equipmentSchedule.table',
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Equipment Schedule' }, { file: 'src/components/EquipmentSchedule/EquipmentSchedulePage.tsx', text: 'Dettagli dispositivo' }],
    },
    {
      id: 'equipmentSchedule.search',
      refs: [{ file: 'src/components/EquipmentSchedule/EquipmentSchedulePage.tsx', text: 'Cerca dispositivo, categoria, produttore, zona...' }],
    },
    {
      id: 'equipmentSchedule.columns',
      refs: [{ file: 'src/components/EquipmentSchedule/EquipmentSchedulePage.tsx', text: '⚙ Colonne' }],
    },
    {
      id: 'equipmentSchedule.print-pdf',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' }],
    },
    {
      id: 'equipmentSchedule.column-filter',
      refs: [{ file: 'src/components/EquipmentSchedule/EquipmentColumnFilter.tsx', text: 'Filtra colonna' }],
    },
    {
      id: 'equipmentSchedule.kits',
      refs: [{ file: 'src/components/EquipmentSchedule/EquipmentTable.tsx', text: 'Kit incompleto' }],
    },
    {
      id: 'equipmentSchedule.device-details',
      refs: [{ file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: 'Dettagli dispositivo' }, { file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: 'Codice prodotto' }, { file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: 'Rack' }],
    },
    {
      id: 'equipmentSchedule.open-in-schematic',
      refs: [{ file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: 'Dettagli dispositivo' }, { file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: '→ Apri' }, { file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: 'in System Schematic' }],
    },
    {
      id: 'equipmentSchedule.kit-quantity',
      refs: [{ file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: 'Quantità' }, { file: 'src/components/EquipmentSchedule/EquipmentDetails.tsx', text: 'Contenuto' }],
    },
  ],
};

export default map;
