// The tools-panel section of the device selected on the plan: turn it, give it its real size on a
// calibrated plan, open its top view, or take it off the plan.

import { useEffect, useState } from 'react';
import { translate } from '../../../i18n';
import type { Device } from '../../../project/records';
import type { CadTypeSize } from '../cad/cadItems';

interface Props {
  device: Device;
  type: CadTypeSize;
  calibrated: boolean;
  canEdit: boolean;
  onRotate(): void;
  onSize(widthMm: number, heightMm: number): void;
  onOpenTopView(): void;
  onRemove(): void;
}

const positive = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n) && n > 0;
const initialSize = (device: Device, type: CadTypeSize) => ({
  width: String(positive(device.layoutWidthMm) ? device.layoutWidthMm : positive(type.physicalWidthMm) ? type.physicalWidthMm : ''),
  height: String(positive(device.layoutHeightMm) ? device.layoutHeightMm : positive(type.physicalHeightMm) ? type.physicalHeightMm : ''),
});

export function SelectedDeviceSection({ device, type, calibrated, canEdit, onRotate, onSize, onOpenTopView, onRemove }: Props) {
  const [size, setSize] = useState(() => initialSize(device, type));
  useEffect(() => setSize(initialSize(device, type)), [device.id, device.layoutWidthMm, device.layoutHeightMm]); // eslint-disable-line react-hooks/exhaustive-deps
  const commit = (next: { width: string; height: string }) => {
    const w = Number(next.width);
    const h = Number(next.height);
    if (positive(w) && positive(h) && (w !== device.layoutWidthMm || h !== device.layoutHeightMm)) onSize(w, h);
  };
  const field = (key: 'width' | 'height', label: string) => (
    <label className="field">
      <span className="field__label">{label}</span>
      <input
        className="field__input"
        type="number"
        min={1}
        data-role={`layout-size-${key}`}
        value={size[key]}
        disabled={!canEdit}
        onChange={(e) => setSize({ ...size, [key]: e.target.value })}
        onBlur={() => commit(size)}
        onKeyDown={(e) => e.key === 'Enter' && commit(size)}
      />
    </label>
  );
  return (
    <section className="device-layout__section" data-role="selected-device-section" data-device-id={device.id}>
      <h4>{translate('Dispositivo selezionato')}</h4>
      <p className="device-layout__name">{device.label || device.id}</p>
      <button type="button" className="button" data-role="rotate-device" disabled={!canEdit} onClick={onRotate}>
        {translate('⟳ Ruota dispositivo 90°')}
      </button>
      <span className="muted" data-role="device-rotation">{` ${device.layoutRotation ?? 0}°`}</span>
      {calibrated ? (
        <>
          <p className="field__label">{translate('Dimensioni reali sulla planimetria (mm)')}</p>
          {field('width', translate('Larghezza'))}
          {field('height', translate('Altezza'))}
        </>
      ) : (
        <p className="device-layout__hint">
          {translate('Calibra questo disegno (strumento "Calibra") per impostare dimensioni reali e trascinare le maniglie di ridimensionamento sul disegno.')}
        </p>
      )}
      <button type="button" className="button" disabled={!canEdit} onClick={onOpenTopView}>
        {translate('✎ Apri editor vista superiore')}
      </button>
      <button type="button" className="button" data-role="unplace-device" disabled={!canEdit} onClick={onRemove}>
        {translate('✕ Rimuovi dal disegno')}
      </button>
    </section>
  );
}
