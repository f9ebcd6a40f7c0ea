// "+ Nuovo dispositivo": a custom device type from a name, its box, colour, rack units, power
// figures and physical sizes. It starts with one generic port; the rest is edited once placed.
import { useState, type ReactNode } from 'react';
import { translate } from '../../i18n';
import { saveCustomType } from '../../library/typeHistory';
import type { DeviceType } from '../../library/types';
import { customDeviceDraftProblems, customDeviceFromDraft, emptyCustomDeviceDraft, type CustomDeviceDraft } from '../../typeEditor/customDeviceType';
import { DeviceFacePreview } from '../DeviceFace/DeviceFacePreview';
import { IconPicker } from '../Icons/IconPicker';
import './customDeviceForm.css';

function NumberField({ label, value, min, onChange, placeholder }: { label: ReactNode; value: string; min: number; onChange: (text: string) => void; placeholder?: string }) {
  return (
    <label className="field">
      {label !== '' && <span className="field__label">{label}</span>}
      <input className="field__input" type="number" min={min} value={value} placeholder={placeholder} aria-label={placeholder} onChange={(e) => onChange(e.target.value)} />
    </label>
  );
}

export function CustomDeviceForm({ onCreate }: { onCreate: (type: DeviceType) => void }) {
  const [draft, setDraft] = useState<CustomDeviceDraft>(emptyCustomDeviceDraft);
  const set = (key: keyof CustomDeviceDraft) => (text: string) => setDraft((current) => ({ ...current, [key]: text }));
  const named = draft.name.trim() !== '';
  // Said as soon as a field holds what cannot make a type; nothing is created until all are right.
  const problems = customDeviceDraftProblems(draft);
  const ready = named && problems.length === 0;
  const create = () => ready && onCreate(customDeviceFromDraft(draft));
  const rack = Number(draft.ru) > 0;
  // The preview shows the type exactly as it would be created from what is typed now.
  const preview = customDeviceFromDraft(draft, 0);
  return (
    <div className="custom-device-form" data-role="custom-device-form">
      <input className="field__input" autoFocus value={draft.name} placeholder={translate('Nome del nuovo dispositivo')} aria-label={translate('Nome del nuovo dispositivo')} onChange={(e) => set('name')(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && create()} />
      <div className="custom-device-form__row">
        <NumberField label={translate('Larghezza')} value={draft.width} min={30} onChange={set('width')} />
        <NumberField label={translate('Altezza')} value={draft.height} min={30} onChange={set('height')} />
        <label className="field">
          <span className="field__label">{translate('Colore')}</span>
          <input type="color" value={draft.color} onChange={(e) => set('color')(e.target.value)} />
        </label>
      </div>
      <div className="field">
        <span className="field__label">{translate('Icona (vista I/O Mapping)')}</span>
        <IconPicker value={draft.icon} onChange={(icon) => setDraft((current) => ({ ...current, icon: icon ?? undefined }))} />
      </div>
      <div className="custom-device-form__row">
        <NumberField label={translate('RU (rack)')} value={draft.ru} min={0} onChange={set('ru')} />
        <NumberField label={translate('Watt max')} value={draft.wattsMax} min={0} onChange={set('wattsMax')} />
        <NumberField label={translate('PoE erogato (W)')} value={draft.poeSupplyWatts} min={0} onChange={set('poeSupplyWatts')} />
        <NumberField label={translate('PoE assorbito (W)')} value={draft.poeDrawWatts} min={0} onChange={set('poeDrawWatts')} />
      </div>
      {rack ? (
        <NumberField label={translate('Larghezza rack (mm) — per il disegno nella vista CAD del rack. Lascia vuoto per la larghezza standard (450mm, o metà se condivide la riga)')} value={draft.physicalWidthMm} min={0} onChange={set('physicalWidthMm')} />
      ) : (
        <div>
          <p className="field__label">{translate('Dimensioni fisiche (mm) — per inserirlo in cassetti/supporti rack')}</p>
          <div className="custom-device-form__row">
            <NumberField label="" placeholder={translate('L')} value={draft.physicalWidthMm} min={0} onChange={set('physicalWidthMm')} />
            <NumberField label="" placeholder={translate('A')} value={draft.physicalHeightMm} min={0} onChange={set('physicalHeightMm')} />
            <NumberField label="" placeholder={translate('P')} value={draft.physicalDepthMm} min={0} onChange={set('physicalDepthMm')} />
          </div>
        </div>
      )}
      <DeviceFacePreview mode="rack" ru={preview.ru} widthMm={preview.physicalWidthMm} heightMm={preview.physicalHeightMm} color={preview.color} drawing={null} ports={preview.ports} label={translate('Fronte')} />
      <p className="muted">{translate('Parte con una porta generica: aggiungi, sposta o rimuovi le altre dal pannello proprietà una volta piazzato.')}</p>
      {problems.length > 0 && (
        <ul className="custom-device-form__problems status-line status-line--error" role="alert">
          {problems.map((problem) => (
            <li key={problem}>{problem}</li>
          ))}
        </ul>
      )}
      <button type="button" className="button button--small button--primary" disabled={!ready} onClick={create}>
        {translate('Crea e aggiungi alla libreria')}
      </button>
    </div>
  );
}

/** The form as the library page offers it: a created type is saved with its history, then the form closes. */
export function renderLibraryDeviceForm(close: () => void): ReactNode {
  return (
    <CustomDeviceForm
      onCreate={(type) => {
        saveCustomType(type);
        close();
      }}
    />
  );
}
