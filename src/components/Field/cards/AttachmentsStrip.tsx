// The photos and files of one object: a sideways row of thumbnails, the picker that adds one, and
// the viewer a thumbnail opens.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { saveBlobAs } from '../../files/fileService';
import { cleanFileName } from '../../files/fileTypes';
import { useProject } from '../../../project/store';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { formatFileSize, saveAttachmentFile } from '../../Commissioning/attachmentFiles';
import { FilePicker } from '../../Commissioning/issues/FilePicker';
import type { AttachmentRecord, ObjectRef } from '../../Commissioning/types';
import { BottomSheet, FieldButton, FieldSection, FieldTextField, stampText, useCurrentActor } from '../kit';
import { useAttachmentThumbnail, drawThumbnail } from './useAttachmentThumbnail';
import { useAttachmentUrl } from './useAttachmentUrl';

const isImage = (a: AttachmentRecord) => typeof a.mimeType === 'string' && a.mimeType.startsWith('image/');

function ThumbnailPicture({ bitmap }: { bitmap: ImageBitmap }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    if (canvas.current) drawThumbnail(canvas.current, bitmap);
  }, [bitmap]);
  return <canvas ref={canvas} className="field-thumb__image" data-role="attachment-thumb-picture" aria-hidden="true" />;
}

function Thumbnail({ attachment, onOpen }: { attachment: AttachmentRecord; onOpen: () => void }) {
  const image = isImage(attachment);
  // Files other than images never read their bytes for the strip.
  const picture = useAttachmentThumbnail(image ? attachment.blobId : '');
  let face;
  if (!image) face = <span>📄 {attachment.name}</span>;
  else if (picture.status === 'ready') face = <ThumbnailPicture bitmap={picture.bitmap} />;
  else if (picture.status === 'missing') face = <span>🖼 {translate('Non disponibile qui')}</span>;
  else if (picture.status === 'unreadable') face = <span>🖼 {attachment.name}</span>;
  else face = null;
  return (
    <button type="button" className="field-thumb" data-role="attachment-thumb" aria-label={translate('Apri allegato {0}', [attachment.name])} onClick={onOpen}>
      {face}
    </button>
  );
}

function AttachmentViewer({ attachment, onClose }: { attachment: AttachmentRecord; onClose: () => void }) {
  const project = useProject();
  const confirm = useConfirm();
  const file = useAttachmentUrl(attachment.blobId);
  const remove = async () => {
    const question = translate(`Rimuovere l'allegato "{0}"? Puoi annullare con Annulla (Ctrl+Z).`, [attachment.name]);
    if ((await confirm(question, { confirmLabel: translate('Rimuovi') })) !== true) return;
    project.removeAttachment(attachment.id);
    onClose();
  };
  const [saveFailure, setSaveFailure] = useState<string | null>(null);
  // The stored name came from another device's file system: it may carry a folder or a reserved name.
  const download = async (blob: Blob) => {
    setSaveFailure(null);
    try {
      await saveBlobAs(blob, cleanFileName(attachment.name, 'allegato'));
    } catch {
      setSaveFailure(translate('Salvataggio non riuscito.'));
    }
  };
  let body;
  if (file.status === 'loading') body = <p>{translate('Caricamento…')}</p>;
  else if (file.status === 'missing') body = <p>{translate('File non disponibile su questo dispositivo. Gli allegati sono salvati solo sul dispositivo che li ha aggiunti.')}</p>;
  else if (isImage(attachment)) body = <img src={file.url} alt={attachment.name} className="field-viewer__image" />;
  else body = <p>{translate('Anteprima non disponibile per questo tipo di file.')}</p>;
  const size = typeof attachment.size === 'number' ? ` · ${formatFileSize(attachment.size)}` : '';
  return (
    <BottomSheet
      title={attachment.name}
      onClose={onClose}
      footer={
        <>
          {project.canEdit && (
            <FieldButton tone="danger" onClick={() => void remove()}>
              {translate('Rimuovi')}
            </FieldButton>
          )}
          {file.status === 'ready' && (
            <FieldButton role="attachment-download" onClick={() => void download(file.blob)}>
              {translate('Scarica')}
            </FieldButton>
          )}
          <FieldButton onClick={onClose}>{translate('Chiudi')}</FieldButton>
        </>
      }
    >
      <div data-role="attachment-viewer">
        {body}
        {saveFailure && (
          <p role="alert" className="field-text__error">
            {saveFailure}
          </p>
        )}
        <FieldTextField
          label={translate('Didascalia')}
          value={typeof attachment.caption === 'string' ? attachment.caption : ''}
          placeholder={translate('Es. vista frontale dopo il montaggio')}
          disabled={!project.canEdit}
          onChange={(caption) => project.updateAttachment(attachment.id, { caption })}
        />
        <p>
          {translate('Tipo:')} {attachment.mimeType}
          {size}
        </p>
        <p>
          {translate('Aggiunto:')} {stampText(attachment.createdAt, attachment.createdBy) || '—'}
        </p>
      </div>
    </BottomSheet>
  );
}

export function AttachmentsStrip({ parent, title, compact = false }: { parent: ObjectRef; title?: string; compact?: boolean }) {
  const project = useProject();
  const actor = useCurrentActor();
  const [saving, setSaving] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const [openId, setOpenId] = useState<string | null>(null);
  const all = (project.attachments ?? []) as unknown as AttachmentRecord[];
  const mine = all.filter((a) => a && a.parent && a.parent.type === parent.type && a.parent.id === parent.id);
  const open = mine.find((a) => a.id === openId) ?? null;

  const upload = async (file: File) => {
    setSaving(true);
    setFailure(null);
    try {
      setFailure(await saveAttachmentFile({ file, parent, addAttachment: (fields, by) => project.addAttachment(fields, by), actor }));
    } finally {
      setSaving(false);
    }
  };

  return (
    <FieldSection title={title ?? translate('Foto e allegati')} count={mine.length > 0 ? mine.length : undefined}>
      <div data-role="attachments">
        {mine.length > 0 ? (
          <div className="field-thumbs">
            {mine.map((a) => (
              <Thumbnail key={a.id} attachment={a} onOpen={() => setOpenId(a.id)} />
            ))}
          </div>
        ) : (
          !compact && <p className="commissioning-note">{translate('Nessun allegato.')}</p>
        )}
        {project.canEdit && <FilePicker disabled={saving} onFile={(file) => void upload(file)} />}
        {failure && (
          <p role="alert" className="field-text__error">
            {failure}
          </p>
        )}
      </div>
      {open && <AttachmentViewer attachment={open} onClose={() => setOpenId(null)} />}
    </FieldSection>
  );
}
