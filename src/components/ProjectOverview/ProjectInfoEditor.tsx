// "Info progetto": the title block every print carries, its logos and the date format of prints.
// Each keystroke writes only its own field, so concurrent edits of other fields are kept.
import { useState } from 'react';
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { useProject } from '../../project/store';
import { uploadProjectLogo } from '../../storage/files/projectLogo';
import { useProjectFileObjectUrl } from '../../storage/files/useProjectFile';
import { DATE_FORMATS, formatDate, formatSampleDate, isDateFormat, parseIsoDate, resolveDateFormat } from '../../utils/dates';
import { useDateFormatPreference } from '../../utils/dateFormatPreference';
import { DateField } from '../controls/DateField';
import { pickFiles } from '../files/fileService';

type TextKey = 'projectName' | 'client' | 'organizationName' | 'location' | 'drawnBy' | 'date' | 'revision' | 'drawingNumber' | 'orderNumber' | 'cadFile' | 'revisionNote';

export const TITLE_BLOCK_FIELDS: ReadonlyArray<{ key: TextKey; label: string; input: 'text' | 'date' }> = Object.freeze([
  { key: 'projectName', label: translate('Progetto'), input: 'text' },
  { key: 'client', label: translate('Cliente'), input: 'text' },
  { key: 'organizationName', label: translate('Nome organizzazione'), input: 'text' },
  { key: 'location', label: translate('Ubicazione'), input: 'text' },
  { key: 'drawnBy', label: translate('Progettista'), input: 'text' },
  { key: 'date', label: translate('Data'), input: 'date' },
  { key: 'revision', label: translate('Revisione'), input: 'text' },
  { key: 'drawingNumber', label: translate('Numero disegno'), input: 'text' },
  { key: 'orderNumber', label: translate('Commessa'), input: 'text' },
  { key: 'cadFile', label: translate('File CAD'), input: 'text' },
  { key: 'revisionNote', label: translate('Descrizione revisione'), input: 'text' },
]);

const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');

export function LogoField({ caption, dataUrl, fileId, canEdit, onChange }: { caption: string; dataUrl: string | null; fileId: string | null; canEdit: boolean; onChange: (logo: { dataUrl: string | null; fileId: string | null }) => void }) {
  const file = useProjectFileObjectUrl(dataUrl ? null : fileId);
  const [busy, setBusy] = useState(false);
  const src = dataUrl ?? file.url;

  async function upload() {
    const picked = await pickFiles({ accept: 'image/png,image/jpeg', extensions: ['png', 'jpg', 'jpeg'] });
    if (!picked) return;
    setBusy(true);
    try {
      const stored = await uploadProjectLogo(picked);
      onChange(stored);
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="overview-logo" data-role="logo-field">
      <div className="field__label">{caption}</div>
      <div className="overview-logo__preview">
        {src ? <img src={src} alt={caption} /> : <span className="muted">{fileId && file.status === 'unavailable' ? translate('Non disponibile offline') : fileId ? '…' : translate('Nessuno')}</span>}
      </div>
      {canEdit && (
        <div className="overview-logo__actions">
          <button type="button" className="button button--small" disabled={busy} onClick={() => void upload()}>
            {busy ? translate('Caricamento...') : translate('Carica logo')}
          </button>
          {(dataUrl || fileId) && (
            <button type="button" className="button button--small button--danger-text" onClick={() => onChange({ dataUrl: null, fileId: null })}>
              {translate('Rimuovi logo')}
            </button>
          )}
        </div>
      )}
    </div>
  );
}

export function PrintDateFormatField({ titleBlock, canEdit, onChange }: { titleBlock: Partial<TitleBlock> & { dateFormat?: unknown }; canEdit: boolean; onChange: (format: string | null) => void }) {
  const preference = useDateFormatPreference();
  const stored = isDateFormat(titleBlock.dateFormat) ? titleBlock.dateFormat : '';
  const date = textOf(titleBlock.date);
  const notIso = date !== '' && parseIsoDate(date) === null;
  return (
    <div className="field" data-role="print-date-format">
      <label className="field__label" htmlFor="overview-date-format">
        {translate('Formato data in stampa')}
      </label>
      <select id="overview-date-format" className="field__input" disabled={!canEdit} value={stored} onChange={(e) => onChange(e.target.value === '' ? null : e.target.value)}>
        <option value="">{translate('Predefinito delle preferenze ({0})', [formatSampleDate(preference)])}</option>
        {DATE_FORMATS.map((format) => (
          <option key={format.id} value={format.id}>{`${formatSampleDate(format.id)} · ${format.label}`}</option>
        ))}
      </select>
      <div className="muted" data-role="date-preview">
        {translate('Nel cartiglio:')} {date === '' ? '—' : formatDate(date, resolveDateFormat(titleBlock.dateFormat, preference))}
        {notIso && ` ${translate("· valore non riconosciuto come data, stampato così com'è: sceglila dal calendario per sostituirlo")}`}
      </div>
    </div>
  );
}

export function ProjectInfoEditor() {
  const project = useProject();
  const titleBlock = project.titleBlock as TitleBlock & { dateFormat?: unknown };
  const canEdit = project.canEdit;
  const write = (patch: Record<string, unknown>) => project.setTitleBlock(patch);
  return (
    <section className="overview-section" data-role="project-info">
      <h2>{translate('Info progetto')}</h2>
      <p className="muted">{translate('Dati del cartiglio usati nelle stampe/export.')}</p>
      <div className="overview-logos">
        <LogoField caption={translate('Logo')} dataUrl={titleBlock.logoDataUrl ?? null} fileId={(titleBlock.logoFileId as string | null) ?? null} canEdit={canEdit} onChange={(l) => write({ logoDataUrl: l.dataUrl, logoFileId: l.fileId })} />
        <LogoField
          caption={translate('Logo cliente (opzionale)')}
          dataUrl={(titleBlock.customerLogoDataUrl as string | null) ?? null}
          fileId={(titleBlock.customerLogoFileId as string | null) ?? null}
          canEdit={canEdit}
          onChange={(l) => write({ customerLogoDataUrl: l.dataUrl, customerLogoFileId: l.fileId })}
        />
      </div>
      <div className="overview-grid">
        {TITLE_BLOCK_FIELDS.map((field) => (
          <label key={field.key} className="field">
            <span className="field__label">{field.label}</span>
            {field.input === 'date' ? (
              <DateField className="field__input" value={textOf(titleBlock.date)} disabled={!canEdit} ariaLabel={field.label} onChange={(value) => write({ date: value })} />
            ) : (
              <input className="field__input" name={field.key} value={textOf(titleBlock[field.key])} readOnly={!canEdit} onChange={(e) => write({ [field.key]: e.target.value })} />
            )}
          </label>
        ))}
      </div>
      <PrintDateFormatField titleBlock={titleBlock} canEdit={canEdit} onChange={(format) => write({ dateFormat: format })} />
      <label className="field">
        <span className="field__label">{translate('Note')}</span>
        <textarea className="field__input" rows={3} value={textOf(titleBlock.notes)} readOnly={!canEdit} onChange={(e) => write({ notes: e.target.value })} />
      </label>
    </section>
  );
}
