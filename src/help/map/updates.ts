// The updates area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'updates.check',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Verifica aggiornamenti' }],
    },
    {
      id: 'updates.install',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Updates/UpdatesView.tsx', text: 'Scarica e installa' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }],
    },
    {
      id: 'updates.auto-check',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Verifica automaticamente all’avvio' }],
    },
    {
      id: 'updates.restart-to-update',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }, { file: 'src/components/Updates/UpdateNotices.tsx', text: 'Riavvia per aggiornare' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Riavvia Quorl' }],
    },
    {
      id: 'updates.whats-new',
      requires: ['desktop'],
      refs: [{ file: 'src/components/Updates/WhatsNewDialog.tsx', text: 'Ho capito' }],
    },
    {
      id: 'updates.installed-version',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Versione installata:' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Canale: stabile' }],
    },
    {
      id: 'updates.failed-update',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Riprova lo scaricamento' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Problemi con un aggiornamento? Supporto' }],
    },
    {
      id: 'updates.store-web',
      destination: { scope: 'dashboard', section: 'about' },
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Informazioni su Quorl' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Stai usando l’app web: si aggiorna da sola a ogni apertura, non c’è nulla da scaricare.' }],
    },
  ],
};

export default map;
