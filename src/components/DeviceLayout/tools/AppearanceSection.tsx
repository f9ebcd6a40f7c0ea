// How the plan sits under the content: a quarter turn at a time and its opacity.
import { translate } from '../../../i18n';
import { setDrawingOpacity, setDrawingRotation } from '../../../project/catalogue/stores';
import type { Drawing } from '../drawing/model';

const OPACITY_STEP = 0.05;

export function AppearanceSection({ drawing }: { drawing: Drawing }) {
  const rotation = drawing.rotation ?? 0;
  const opacity = drawing.opacity ?? 1;
  return (
    <section className="device-layout__section" data-role="appearance-section">
      <div className="device-layout__row">
        <button type="button" className="button" data-role="rotate-drawing" onClick={() => setDrawingRotation(drawing.id, (rotation + 90) % 360)}>
          {translate('⟳ Ruota 90°')}
        </button>
        <span data-role="drawing-rotation">{`${rotation}°`}</span>
      </div>
      <label className="field">
        <span className="field__label">{translate('Opacità')}</span>
        <input
          type="range"
          data-role="drawing-opacity"
          min={0}
          max={1}
          step={OPACITY_STEP}
          value={opacity}
          onChange={(e) => setDrawingOpacity(drawing.id, Number(e.target.value))}
        />
      </label>
    </section>
  );
}
