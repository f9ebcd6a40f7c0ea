// The device's face drawings in its properties: the front and rear previews with where each drawing
// comes from, the top view used on floor plans, and the offer to take a custom drawing back from
// the library.
import { memo } from 'react';
import { translate } from '../../../i18n';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import type { Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { RefreshDrawingNotice } from '../../CableList/properties/RefreshDrawingNotice';
import { DeviceFacePreview } from '../../DeviceFace/DeviceFacePreview';
import { GraphicsStatusLine } from './GraphicsStatusLine';
import './deviceFaceViews.css';

const useTextScale = () => useProjectListing().titleBlock?.deviceDrawingTextScale;
// Drawn again only when the type or the text scale changes, not on each move of a dragged device.
const FacePreview = memo(DeviceFacePreview);

/** Opens the drawing editor on this device's front or top drawing. */
function OpenEditorButton({ device, view, label }: { device: Device; view?: 'top'; label: string }) {
  const project = useProjectListing();
  const open = () => project.setDrawingEditorTarget(view ? { kind: 'device', id: device.id, view } : { kind: 'device', id: device.id });
  return (
    <button type="button" className="button button--small" disabled={!project.canEdit} onClick={open}>
      {label}
    </button>
  );
}

export function FrontAndRearViews({ device, type }: { device: Device; type: EffectiveDeviceType }) {
  const textScale = useTextScale();
  const face = { ru: type.ru, widthMm: type.physicalWidthMm, heightMm: type.physicalHeightMm, color: type.color, ports: type.ports, portRows: type.portRows, textScale, mode: 'rack' as const };
  return (
    <div className="device-face-views" data-role="device-faces">
      <div data-role="front-face">
        <p className="field__label">{translate('Fronte')}</p>
        <FacePreview {...face} drawing={type.drawing} label={translate('Fronte')} />
        <GraphicsStatusLine drawing={type.drawing} />
        {device.customDrawing && <RefreshDrawingNotice device={device} field="front" viewLabel={translate('frontale')} />}
        <OpenEditorButton device={device} label={translate('✎ Apri editor disegno — porte, spie, scritte, linee')} />
      </div>
      {type.rear && (
        <div data-role="rear-face">
          <p className="field__label">{translate('Retro')}</p>
          <FacePreview {...face} drawing={type.rear} label={translate('Retro')} />
          <GraphicsStatusLine drawing={type.rear} />
        </div>
      )}
    </div>
  );
}

export function TopView({ device, type }: { device: Device; type: EffectiveDeviceType }) {
  const textScale = useTextScale();
  return (
    <div className="device-face-views" data-role="top-face">
      <p className="muted">{translate("Disegno visto dall'alto, usato al posto del blocco colorato quando questo dispositivo è posizionato su una planimetria in Device Layout. Facoltativo — senza disegno resta il blocco colorato.")}</p>
      <FacePreview mode="top" widthMm={type.width} heightMm={type.height} color={type.color} drawing={type.drawingTop} ports={type.ports} portRows={type.portRows} textScale={textScale} label={translate('Vista superiore (Device Layout)')} />
      <GraphicsStatusLine drawing={type.drawingTop} />
      {device.customDrawingTop && <RefreshDrawingNotice device={device} field="top" viewLabel={translate("dall'alto")} />}
      <OpenEditorButton device={device} view="top" label={translate('✎ Apri editor vista superiore')} />
    </div>
  );
}
