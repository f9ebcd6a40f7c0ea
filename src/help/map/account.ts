// The account area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'account.personal-data',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/profile/ProfileView.tsx', text: 'Dati personali' }, { file: 'src/components/Dashboard/profile/ProfileView.tsx', text: 'Salva modifiche' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Account' }],
    },
    {
      id: 'account.change-password',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/profile/SecurityCard.tsx', text: 'Cambia password' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Account' }],
    },
    {
      id: 'account.sign-out',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Esci' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Account' }, { file: 'src/components/Dashboard/profile/SecurityCard.tsx', text: 'Esci dagli altri dispositivi' }],
    },
    {
      id: 'account.privacy',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/profile/ProfileView.tsx', text: 'Privacy e condizioni' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Account' }],
    },
    {
      id: 'account.remove-device-data',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/profile/SecurityCard.tsx', text: 'Rimuovi i dati di Quorl da questo dispositivo' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Account' }],
    },
    {
      id: 'account.sign-up',
      refs: [{ file: 'src/components/Auth/AuthScreen.tsx', text: 'Crea account' }, { file: 'src/components/Auth/AuthScreen.tsx', text: 'Dichiaro di avere almeno 18 anni.' }],
    },
    {
      id: 'account.forgot-password',
      refs: [{ file: 'src/components/Auth/AuthScreen.tsx', text: 'Password dimenticata?' }, { file: 'src/components/Auth/AuthScreen.tsx', text: 'Invia istruzioni' }],
    },
    {
      id: 'account.stay-signed-in',
      refs: [{ file: 'src/components/Auth/AuthScreen.tsx', text: 'Resta connesso' }],
    },
  ],
};

export default map;
