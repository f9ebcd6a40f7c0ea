// The cableList area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'cableList.table',
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: 'Cerca codice, dispositivo, zona, tipo...' }],
    },
    {
      id: 'cableList.views',
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: '👁 Viste' }, { file: 'src/components/CableList/ScheduleMenus.tsx', text: 'Salva vista' }],
    },
    {
      id: 'cableList.filters',
      refs: [{ file: 'src/components/CableList/ColumnFilter.tsx', text: 'Filtra colonna' }, { file: 'src/components/CableList/CableListPage.tsx', text: 'Raggruppa:' }],
    },
    {
      id: 'cableList.export',
      refs: [{ file: 'src/components/CableList/ExportDialog.tsx', text: 'Esporta / Stampa Cable Schedule' }],
    },
    {
      id: 'cableList.new-cable',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: '+ Nuovo cavo' }],
    },
    {
      id: 'cableList.spare',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: '+ Cavo spare' }],
    },
    {
      id: 'cableList.code-format',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: '⚙ Formato sigla' }],
    },
    {
      id: 'cableList.color-rules',
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: '🎨 Regole colore' }],
    },
    {
      id: 'cableList.install-status',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: 'Stato posa' }],
    },
    {
      id: 'cableList.bulk-edit',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/CableTable.tsx', text: 'Seleziona tutti' }, { file: 'src/components/CableList/BulkEditBar.tsx', text: 'Campo stato' }, { file: 'src/components/CableList/BulkEditBar.tsx', text: 'Applica' }, { file: 'src/components/CableList/BulkEditBar.tsx', text: '🗑 Elimina selezionati' }],
    },
    {
      id: 'cableList.cable-details',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/CableDetailPanel.tsx', text: 'Dettagli cavo' }, { file: 'src/components/CableList/CableDetailPanel.tsx', text: 'Lunghezza (m)' }, { file: 'src/components/CableList/CableDetailPanel.tsx', text: 'Usa questo valore' }],
    },
    {
      id: 'cableList.open-in-schematic',
      refs: [{ file: 'src/components/CableList/CableDetailPanel.tsx', text: 'Dettagli cavo' }, { file: 'src/components/CableList/CableDetailPanel.tsx', text: '→ Apri in System Schematic' }],
    },
    {
      id: 'cableList.regenerate-codes',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/CableListPage.tsx', text: '⚙ Formato sigla' }, { file: 'src/components/CableList/codes/CodeFormatDialog.tsx', text: '↺ Rigenera sigle esistenti…' }],
    },
    {
      id: 'cableList.columns-sort',
      refs: [{ file: 'src/components/CableList/ScheduleMenus.tsx', text: '⚙ Tabella ▾' }, { file: 'src/components/CableList/ScheduleMenus.tsx', text: 'Colonne' }, { file: 'src/components/CableList/CableTable.tsx', text: 'Ordina solo per numero (ignora sigla e tag -S-)' }],
    },
  ],
};

export default map;
