// The form of a new client or of an existing one. It saves every field as typed (only the name is
// trimmed) and hands the saved client back to its owner, who closes it.
import { useRef, useState, type FormEvent } from 'react';
import * as Dialog from '@radix-ui/react-dialog';
import { translate } from '../../../i18n';
import { BrandLogoField } from '../brand/BrandLogoField';
import { createClientRecord, updateClientRecord, type Client, type ClientFields } from './clientsApi';
import { CLIENT_DETAIL_FIELDS, type ClientDetailField } from './clientFields';
import { ErrorLine, failureText } from '../StatusLine';
import { useSingleFlight } from '../../useSingleFlight';

export interface ClientFormDialogProps {
  organizationId: string;
  /** Absent for a new client. */
  client?: Client;
  onSaved: (client: Client) => void;
  onCancel: () => void;
}

type Texts = Record<ClientDetailField | 'displayName' | 'notes', string>;

function initialTexts(client: Client | undefined): Texts {
  const texts = { displayName: client?.displayName ?? '', notes: client?.notes ?? '' } as Texts;
  for (const { field } of CLIENT_DETAIL_FIELDS) texts[field] = client?.[field] ?? '';
  return texts;
}

export function ClientFormDialog({ organizationId, client, onSaved, onCancel }: ClientFormDialogProps) {
  const [texts, setTexts] = useState<Texts>(() => initialTexts(client));
  const [logoAssetId, setLogoAssetId] = useState<string | null>(client?.logoAssetId ?? null);
  const saving = useSingleFlight();
  const [error, setError] = useState<string | null>(null);
  const nameInput = useRef<HTMLInputElement>(null);
  const set = (field: keyof Texts) => (value: string) => setTexts((current) => ({ ...current, [field]: value }));

  const save = (event: FormEvent) => {
    event.preventDefault();
    if (texts.displayName.trim() === '') return;
    void saving.run(async () => {
      setError(null);
      const fields: ClientFields = { ...texts, displayName: texts.displayName.trim(), logoAssetId };
      try {
        onSaved(client ? await updateClientRecord(client.id, fields) : await createClientRecord(organizationId, fields));
      } catch (failure) {
        setError(failureText(failure, translate('Salvataggio non riuscito.')));
      }
    });
  };

  const title = client ? translate('Modifica cliente') : translate('Nuovo cliente');
  return (
    <Dialog.Root open onOpenChange={(open) => !open && !saving.busy && onCancel()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content
          className="dialog client-form"
          aria-describedby={undefined}
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            nameInput.current?.focus();
          }}
        >
          <Dialog.Title className="card__title">{title}</Dialog.Title>
          <form onSubmit={save}>
            <BrandLogoField
              title={translate('Logo (opzionale)')}
              scopeKey={client ? `client:${client.id}` : `org:${organizationId}`}
              assetId={logoAssetId}
              onChange={setLogoAssetId}
            />
            <label className="field">
              <span className="field__label">{translate('Nome cliente *')}</span>
              <input ref={nameInput} className="field__input" value={texts.displayName} onChange={(e) => set('displayName')(e.target.value)} />
            </label>
            <div className="form-grid">
              {CLIENT_DETAIL_FIELDS.map(({ field, label }) => (
                <label key={field} className="field">
                  <span className="field__label">{translate(label)}</span>
                  <input className="field__input" value={texts[field]} onChange={(e) => set(field)(e.target.value)} />
                </label>
              ))}
            </div>
            <label className="field">
              <span className="field__label">{translate('Note')}</span>
              <textarea className="field__input" rows={2} value={texts.notes} onChange={(e) => set('notes')(e.target.value)} />
            </label>
            <ErrorLine message={error} />
            <div className="confirm-dialog__buttons">
              <button type="button" className="button button--secondary" disabled={saving.busy} onClick={onCancel}>
                {translate('Annulla')}
              </button>
              <button type="submit" className="button button--primary" disabled={saving.busy || texts.displayName.trim() === ''}>
                {saving.busy ? translate('Salvataggio...') : translate('Salva')}
              </button>
            </div>
          </form>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
