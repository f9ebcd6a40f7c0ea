// The overview area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'overview.project-summary',
      refs: [{ file: 'src/components/ProjectOverview/statCards.ts', text: 'Dispositivi' }, { file: 'src/components/ProjectOverview/statCards.ts', text: 'Cavi' }],
    },
    {
      id: 'overview.lifecycle-summary',
      refs: [{ file: 'src/components/ProjectOverview/GovernanceSummary.tsx', text: 'Apri Cronologia →' }],
    },
    {
      id: 'overview.project-integrity',
      refs: [{ file: 'src/components/ProjectOverview/statCards.ts', text: 'Integrità progetto' }],
    },
    {
      id: 'overview.title-block-data',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/ProjectInfoEditor.tsx', text: 'Info progetto' }],
    },
    {
      id: 'overview.floors-and-zones',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/FloorsAndZonesEditor.tsx', text: 'Piani e Zone' }, { file: 'src/components/ProjectOverview/FloorsAndZonesEditor.tsx', text: 'Piani' }, { file: 'src/components/ProjectOverview/FloorsAndZonesEditor.tsx', text: 'Nome nuovo piano (es. Piano Terra)' }],
    },
    {
      id: 'overview.physical-cable-types',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/PhysicalCableTypesEditor.tsx', text: 'Tipi fisici di cavo' }, { file: 'src/components/ProjectOverview/PhysicalCableTypesEditor.tsx', text: 'Remappa utilizzi su' }, { file: 'src/components/ProjectOverview/PhysicalCableTypesEditor.tsx', text: 'Remappa ed elimina' }],
    },
    {
      id: 'overview.repair-port',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/MissingPortRepair.tsx', text: 'Ricollega' }, { file: 'src/components/ProjectOverview/statCards.ts', text: 'Integrità progetto' }],
    },
    {
      id: 'overview.project-access',
      requires: ['cloud-project'],
      refs: [{ file: 'src/components/ProjectOverview/GovernanceSummary.tsx', text: 'Accesso' }, { file: 'src/components/History/CollaboratorsPanel.tsx', text: 'Il tuo ruolo:' }, { file: 'src/components/History/CollaboratorsPanel.tsx', text: 'Gestisci accesso…' }],
    },
    {
      id: 'overview.client-assignment',
      requires: ['cloud-project', 'organization', 'can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/ClientAssignment.tsx', text: 'Cliente' }],
    },
    {
      id: 'overview.project-logo',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/ProjectInfoEditor.tsx', text: 'Info progetto' }, { file: 'src/components/ProjectOverview/ProjectInfoEditor.tsx', text: 'Carica logo' }, { file: 'src/components/ProjectOverview/ProjectInfoEditor.tsx', text: 'Logo cliente (opzionale)' }],
    },
    {
      id: 'overview.print-date-format',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/ProjectInfoEditor.tsx', text: 'Info progetto' }, { file: 'src/components/ProjectOverview/ProjectInfoEditor.tsx', text: 'Formato data in stampa' }],
    },
    {
      id: 'overview.zone-cable-numbering',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/FloorsAndZonesEditor.tsx', text: 'Piani e Zone' }, { file: 'src/components/ProjectOverview/FloorsAndZonesEditor.tsx', text: 'Prefisso cavi (es. VAP)' }, { file: 'src/components/ProjectOverview/FloorsAndZonesEditor.tsx', text: 'Numero iniziale' }],
    },
    {
      id: 'overview.incomplete-kits',
      refs: [{ file: 'src/components/ProjectOverview/HealthPanels.tsx', text: '{n} kit incompleto' }, { file: 'src/components/ProjectOverview/HealthPanels.tsx', text: '{n} problema di integrità kit' }],
    },
    {
      id: 'overview.poe-warnings',
      refs: [{ file: 'src/components/ProjectOverview/HealthPanels.tsx', text: '{n} avviso PoE' }, { file: 'src/components/ProjectOverview/HealthPanels.tsx', text: '{n} dispositivo senza dato termico (né Watt max né assorbimento PoE)' }],
    },
    {
      id: 'overview.network-health',
      refs: [{ file: 'src/components/ProjectOverview/NetworkHealthPanels.tsx', text: 'Apri Network / IP Plan' }],
    },
    {
      id: 'overview.commissioning-health',
      refs: [{ file: 'src/components/ProjectOverview/HealthPanels.tsx', text: 'Apri Commissioning' }],
    },
  ],
};

export default map;
