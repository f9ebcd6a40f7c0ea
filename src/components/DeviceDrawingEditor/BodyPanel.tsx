// "Corpo dispositivo": the body's fill, border, border width and corners. "nessuno" stores "none".
import { translate } from '../../i18n';
import { drawingBodyStyle, type BodyStyle } from '../../typeEditor/drawingModel';
import { hexOr as hex, PaintField } from './PaintField';
import type { DrawingEditing } from './useDrawingEditing';

function Slider({ label, value, max, step, onChange }: { label: string; value: number; max: number; step: number; onChange: (value: number) => void }) {
  return (
    <label className="drawing-editor__field">
      <span>{label}</span>
      <input type="range" min={0} max={max} step={step} value={value} onChange={(e) => onChange(Number(e.target.value))} />
    </label>
  );
}

export function BodyPanel({ editing, color }: { editing: DrawingEditing; color: string }) {
  const body: BodyStyle = { ...drawingBodyStyle(null, color), ...(editing.bodyStyle ?? {}) };
  return (
    <section className="drawing-editor__panel" data-role="drawing-body">
      <h3>{translate('Corpo dispositivo')}</h3>
      <PaintField label={translate('Riempimento')} value={body.fill} fallback={hex(color, '#334155')} onChange={(fill) => editing.editBody({ fill })} />
      <PaintField label={translate('Bordo')} value={body.stroke} fallback="#0f172a" onChange={(stroke) => editing.editBody({ stroke })} />
      <Slider label={translate('Spessore bordo')} value={body.strokeWidth} max={0.05} step={0.002} onChange={(strokeWidth) => editing.editBody({ strokeWidth })} />
      <Slider label={translate('Angoli')} value={body.rx} max={0.3} step={0.01} onChange={(rx) => editing.editBody({ rx })} />
      {editing.bodyStyle && (
        <button type="button" className="button button--small" onClick={editing.resetBody}>
          {translate('↺ Ripristina aspetto predefinito')}
        </button>
      )}
    </section>
  );
}
