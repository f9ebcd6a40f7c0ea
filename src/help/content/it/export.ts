// Italian help for the export area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Esportazione e modifiche',
  intro: 'Il menu di esportazione presente in ogni vista, e come annullare e ripetere le modifiche.',
  features: {
    'export.undo-redo': {
      title: 'Annullare e ripetere le modifiche',
      where: 'Barra in alto › Annulla / Ripeti',
      text: 'Le frecce nella barra in alto annullano e ripetono le ultime modifiche del progetto; da tastiera usa Ctrl+Z e Ctrl+Shift+Z (Cmd su Mac). Vale per tutte le viste, non solo per quella aperta.',
      keywords: ['annulla', 'ripeti', 'ctrl+z', 'undo', 'errore', 'torna indietro', 'cancellato per sbaglio', 'tornare indietro', 'ctrl z'],
    },
    'export.backup-quorl': {
      title: 'Scaricare un backup completo del progetto',
      where: 'Menu esportazione › “⬇ Backup completo (.quorl)”',
      text: 'Scarica un file portabile con progetto, revisioni e allegati presenti su questo dispositivo. È il formato da conservare o da passare a un collega che userà Quorl.',
      keywords: ['backup', '.quorl', 'copia completa', 'archivio', 'salva progetto', 'condividi file', 'file di sicurezza', 'unico file', 'scaricare progetto', 'salvataggio completo'],
    },
    'export.json': {
      title: 'Esportare i dati del progetto in JSON',
      where: 'Menu esportazione › “⬇ Esporta progetto (.json)”',
      text: 'Scarica i dati del progetto in un file JSON leggibile da altri programmi o script. Non contiene revisioni né allegati: per una copia completa usa il backup .quorl.',
      keywords: ['json', 'esporta dati', 'integrazione', 'script', 'formato aperto'],
    },
    'export.dxf': {
      title: 'Esportare la vista in DXF per il CAD',
      where: 'Menu esportazione › “⬇ Esporta DXF”',
      text: 'Esporta la vista corrente in DXF, con dispositivi, porte e cavi su livelli separati, da aprire nel programma CAD dello studio.',
      keywords: ['dxf', 'cad', 'dwg', 'autocad', 'disegno tecnico', 'livelli'],
    },
    'export.cables-csv': {
      title: 'Esportare l’elenco cavi in CSV',
      where: 'Menu esportazione › “⬇ Esporta CSV cavi”',
      text: 'Scarica la tabella dei cavi (codice, tipo, da/a) in CSV da qualsiasi vista, per un foglio di calcolo o per le etichettatrici.',
      keywords: ['csv', 'cavi', 'foglio di calcolo', 'excel', 'etichette', 'elenco'],
    },
    'export.multi-sheet-pdf': {
      title: 'Creare un PDF su più fogli',
      where: 'Menu esportazione › “📐 PDF multi-foglio…”',
      text: 'Sceglie formato, orientamento e suddivisione in fogli per zona o area di stampa, e produce un unico PDF con copertina e indice.',
      keywords: ['pdf', 'più fogli', 'tavole', 'formato carta', 'copertina', 'indice', 'tanti fogli', 'a3', 'più pagine'],
    },
  },
};

export default content;
