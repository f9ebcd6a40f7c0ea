// English for the project rows of the organization page and their actions.
import type { MessageTable } from '../../src/i18n/translate';

export const ORGANIZATION_PROJECTS_MESSAGES: MessageTable = {
  'Copia libreria': 'Copy library',
  'Copia nella libreria di questa organizzazione i tipi personalizzati e le tue modifiche ai dispositivi usati da questo progetto':
    "Copy into this organization's library the custom types and your device changes that this project uses",
  'Sposta il progetto tra progetti personali e organizzazioni': 'Move the project between personal projects and organizations',
  'Copia della libreria non riuscita.': 'Library copy failed.',
  'Eliminare "{0}" dal cloud? L\'operazione non è reversibile.': 'Delete "{0}" from the cloud? This cannot be undone.',
};
