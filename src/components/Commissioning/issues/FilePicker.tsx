// Two ways to pick a file: the camera (the rear one where there is a choice) or the file chooser.
// Each input is emptied after a pick, so the same file can be chosen again.
import { useRef, type ChangeEvent } from 'react';
import { translate } from '../../../i18n';
import { FieldButton } from '../../Field/kit';

export function FilePicker({ onFile, disabled = false }: { onFile: (file: File) => void; disabled?: boolean }) {
  const camera = useRef<HTMLInputElement>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const take = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = '';
    if (file) onFile(file);
  };
  return (
    <div className="file-picker" data-role="file-picker">
      <input ref={camera} type="file" accept="image/*" capture="environment" hidden onChange={take} data-role="camera-input" />
      <input ref={chooser} type="file" accept="image/*,application/pdf,text/plain" hidden onChange={take} data-role="file-input" />
      <FieldButton disabled={disabled} onClick={() => camera.current?.click()}>
        📷 {translate('Scatta foto')}
      </FieldButton>
      <FieldButton disabled={disabled} onClick={() => chooser.current?.click()}>
        {translate('Scegli file')}
      </FieldButton>
    </div>
  );
}
