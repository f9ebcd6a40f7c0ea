// The field area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const field = 'src/components/Field';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'field.open-field',
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Campo' }, { file: `${field}/FieldPage.tsx`, text: 'Torna a Campo' }],
    },
    {
      id: 'field.working-zone',
      refs: [{ file: `${field}/screens/FieldHome.tsx`, text: 'Zona di lavoro' }, { file: `${field}/screens/FieldZone.tsx`, text: 'Usa come zona di lavoro' }],
    },
    {
      id: 'field.next-work',
      refs: [{ file: `${field}/screens/FieldHome.tsx`, text: 'Da fare' }, { file: `${field}/cards/NextWork.tsx`, text: 'Prossimo da fare' }],
    },
    {
      id: 'field.search',
      refs: [{ file: `${field}/screens/FieldHome.tsx`, text: 'Cerca dispositivo, codice, cavo, rack…' }, { file: `${field}/screens/FieldSearch.tsx`, text: 'Cerca nel progetto' }],
    },
    {
      id: 'field.device-screen',
      refs: [{ file: `${field}/screens/FieldHome.tsx`, text: 'Dispositivi' }, { file: `${field}/screens/FieldDevice.tsx`, text: 'Dati di campo' }, { file: `${field}/cards/DeviceFieldData.tsx`, text: 'Numero di serie' }],
    },
    {
      id: 'field.device-ports',
      refs: [{ file: `${field}/screens/DevicePorts.tsx`, text: 'Porte' }, { file: `${field}/screens/DevicePorts.tsx`, text: 'Filtra porte' }],
    },
    {
      id: 'field.cable-work-stages',
      requires: ['can:edit'],
      refs: [{ file: `${field}/screens/FieldHome.tsx`, text: 'Cavi' }, { file: `${field}/screens/FieldConnection.tsx`, text: 'Lavorazione' }],
    },
    {
      id: 'field.cable-tests',
      requires: ['can:edit'],
      refs: [{ file: `${field}/cards/CableTestHistory.tsx`, text: 'Test' }, { file: 'src/components/Commissioning/cards/CableCommissioning.tsx', text: 'Registra test' }],
    },
    {
      id: 'field.rack-screen',
      refs: [{ file: `${field}/screens/FieldRack.tsx`, text: 'Vista rack' }, { file: `${field}/screens/FieldRack.tsx`, text: 'Rack successivo' }],
    },
    {
      id: 'field.issues-photos',
      requires: ['can:edit'],
      refs: [{ file: `${field}/screens/FieldZone.tsx`, text: 'Foto e allegati della zona' }, { file: 'src/components/Commissioning/issues/IssueList.tsx', text: '+ Nuova issue' }],
    },
    {
      id: 'field.network',
      refs: [{ file: `${field}/screens/FieldHome.tsx`, text: 'Rete' }, { file: `${field}/screens/FieldHome.tsx`, text: 'Interfacce · IP' }],
    },
    {
      id: 'field.history',
      refs: [{ file: `${field}/screens/FieldHome.tsx`, text: 'Cronologia ›' }, { file: `${field}/screens/FieldHistory.tsx`, text: 'Attività recente' }],
    },
  ],
};

export default map;
