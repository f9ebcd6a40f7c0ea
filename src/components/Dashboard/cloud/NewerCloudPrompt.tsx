// Opening a local copy whose cloud project moved on since this device last synchronised: open the
// local copy as it is, or take the cloud version first.
import { translate } from '../../../i18n';
import { DecisionDialog } from '../../confirm/DecisionDialog';

export interface NewerCloudPromptProps {
  name: string;
  busy: boolean;
  onOpenLocal: () => void;
  onDownloadAndOpen: () => void;
  onCancel: () => void;
}

export function NewerCloudPrompt({ name, busy, onOpenLocal, onDownloadAndOpen, onCancel }: NewerCloudPromptProps) {
  const download = translate('Scarica versione cloud e apri');
  return (
    <DecisionDialog
      title={translate('Versione cloud più recente')}
      role="newer-cloud-prompt"
      message={translate('{0} è stato aggiornato nel cloud da un altro client dopo l\'ultima sincronizzazione di questo dispositivo.', [`"${name}"`])}
      busyAction={busy ? download : null}
      actions={[
        { label: translate('Apri versione locale'), onSelect: onOpenLocal },
        { label: download, primary: true, onSelect: onDownloadAndOpen },
      ]}
      onCancel={onCancel}
    />
  );
}
