// "Nuova issue": the form that raises a site problem, with an optional photo. The issue is created
// first; a photo that then fails to save leaves the issue and says so, and pressing "Crea issue"
// again only retries the photo on that same issue, so that no second issue is made.
import { useId, useState } from 'react';
import { translate } from '../../../i18n';
import { useProject } from '../../../project/store';
import { BottomSheet, FieldButton, FieldTextField, SegmentedControl, useCurrentActor } from '../../Field/kit';
import { saveAttachmentFile } from '../attachmentFiles';
import { ISSUE_PRIORITIES } from '../options';
import { LINK_TYPE_LABELS } from './linkLabels';
import type { ObjectRef } from '../types';
import { FilePicker } from './FilePicker';

export function NewIssueSheet({ links, onClose, onCreated }: { links: ReadonlyArray<ObjectRef>; onClose: () => void; onCreated: (id: string) => void }) {
  const project = useProject();
  const actor = useCurrentActor();
  const formId = useId();
  const [title, setTitle] = useState('');
  const [priority, setPriority] = useState('normal');
  const [description, setDescription] = useState('');
  const [assignee, setAssignee] = useState('');
  const [photo, setPhoto] = useState<File | null>(null);
  const [titleError, setTitleError] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [createdId, setCreatedId] = useState<string | null>(null);

  const submit = async () => {
    if (saving) return;
    let id = createdId;
    if (id === null) {
      const trimmed = title.trim();
      if (trimmed === '') {
        setTitleError(translate('Il titolo è obbligatorio.'));
        return;
      }
      id = project.addIssue({ title: trimmed, priority, description, assignee: assignee.trim(), links: links.map((l) => ({ type: l.type, id: l.id })) }, actor);
      if (id === null) {
        setFailure(translate('Progetto in sola lettura.'));
        return;
      }
      setCreatedId(id);
    }
    if (photo) {
      setSaving(true);
      const error = await saveAttachmentFile({ file: photo, parent: { type: 'issue', id }, addAttachment: project.addAttachment, actor });
      setSaving(false);
      if (error !== null) {
        setFailure(translate('Issue creata, ma la foto non è stata salvata: {0}', [error]));
        return;
      }
    }
    onCreated(id);
    onClose();
  };

  const footer = (
    <>
      <FieldButton onClick={onClose}>{translate('Annulla')}</FieldButton>
      <FieldButton tone="primary" type="submit" form={formId} disabled={saving}>
        {translate('Crea issue')}
      </FieldButton>
    </>
  );
  return (
    <BottomSheet title={translate('Nuova issue')} onClose={onClose} footer={footer}>
      <form
        id={formId}
        className="new-issue"
        data-role="new-issue-form"
        onSubmit={(event) => {
          event.preventDefault();
          void submit();
        }}
      >
        <FieldTextField
          label={translate('Titolo *')}
          value={title}
          autoFocus
          placeholder={translate('Es. etichetta mancante sul cavo')}
          error={titleError}
          disabled={createdId !== null}
          onChange={(text) => {
            setTitle(text);
            if (titleError && text.trim() !== '') setTitleError(null);
          }}
        />
        <div className="field-text">
          <span className="field__label">{translate('Priorità')}</span>
          <SegmentedControl label={translate('Priorità')} options={ISSUE_PRIORITIES} value={priority} onChange={setPriority} disabled={createdId !== null} />
        </div>
        <FieldTextField label={translate('Descrizione')} value={description} onChange={setDescription} multiline disabled={createdId !== null} />
        <FieldTextField label={translate('Assegnata a')} value={assignee} onChange={setAssignee} placeholder={translate('Nome o squadra')} disabled={createdId !== null} />
        {links.length > 0 && <p className="new-issue__links">{translate('Collegata a: {0}', [links.map((l) => LINK_TYPE_LABELS[l.type]?.() ?? l.type).join(', ')])}</p>}
        <div className="field-text">
          <span className="field__label">{translate('Foto (facoltativa)')}</span>
          {photo ? (
            <div className="new-issue__photo">
              <span data-role="chosen-photo">{photo.name}</span>
              <FieldButton disabled={saving} onClick={() => setPhoto(null)}>
                {translate('Rimuovi')}
              </FieldButton>
            </div>
          ) : (
            <FilePicker onFile={setPhoto} disabled={saving} />
          )}
        </div>
        {failure && (
          <div className="field-text__error" role="alert" data-role="new-issue-failure">
            {failure}
          </div>
        )}
      </form>
    </BottomSheet>
  );
}
