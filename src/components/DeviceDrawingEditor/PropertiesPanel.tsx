// "Proprietà elemento": the fields of the one selected element, or the size of a larger selection.
import type { ReactNode } from 'react';
import { translate } from '../../i18n';
import type { Port } from '../../library/types';
import type { DrawingElement } from '../../typeEditor/drawingModel';
import { isBoxElement } from '../../typeEditor/elementGeometry';
import type { DrawingEditing } from './useDrawingEditing';

const hex = (value: unknown, fallback: string) => (typeof value === 'string' && /^#[0-9a-f]{6}$/i.test(value) ? value : fallback);

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="drawing-editor__field">
      <span>{label}</span>
      {children}
    </label>
  );
}

function NumberField({ label, value, min, max, step, onChange }: { label: string; value: number; min: number; max: number; step: number; onChange: (value: number) => void }) {
  return (
    <Field label={label}>
      <input
        type="number"
        value={Number.isFinite(value) ? Math.round(value * 1000) / 1000 : ''}
        min={min}
        max={max}
        step={step}
        onChange={(e) => {
          const v = Number(e.target.value);
          if (e.target.value !== '' && Number.isFinite(v)) onChange(Math.min(max, Math.max(min, v)));
        }}
      />
    </Field>
  );
}

const tenth = (value: number) => Math.round(value * 10) / 10;

/** X, Y, width and height of a box element in millimetres of the face (units in the top view). */
function BoxFields({ el, faceMm, unit, edit }: { el: DrawingElement & { x: number; y: number; w: number; h: number }; faceMm: { width: number; height: number }; unit: string; edit: (patch: Record<string, unknown>) => void }) {
  const field = (label: string, key: 'x' | 'y' | 'w' | 'h', size: number, least: number) => (
    <NumberField key={key} label={`${label} (${unit})`} value={tenth(el[key] * size)} min={least} max={Number.MAX_SAFE_INTEGER} step={0.5} onChange={(mm) => edit({ [key]: size > 0 ? mm / size : 0 })} />
  );
  return (
    <>
      {field('X', 'x', faceMm.width, -Number.MAX_SAFE_INTEGER)}
      {field('Y', 'y', faceMm.height, -Number.MAX_SAFE_INTEGER)}
      {field(translate('Larghezza'), 'w', faceMm.width, 0.1)}
      {field(translate('Altezza'), 'h', faceMm.height, 0.1)}
    </>
  );
}

function OneElement({ el, editing, ports, faceMm, unit }: { el: DrawingElement; editing: DrawingEditing; ports: ReadonlyArray<Port>; faceMm: { width: number; height: number }; unit: string }) {
  const edit = (patch: Record<string, unknown>) => editing.editElement(el.id, patch as Partial<DrawingElement>);
  const colour = (label: string, field: 'color' | 'stroke', fallback: string) => (
    <Field label={label}>
      <input type="color" value={hex((el as unknown as Record<string, unknown>)[field], fallback)} onChange={(e) => edit({ [field]: e.target.value })} />
    </Field>
  );
  const fields: ReactNode[] = [];
  if (isBoxElement(el)) fields.push(<BoxFields key="box" el={el} faceMm={faceMm} unit={unit} edit={edit} />);
  switch (el.kind) {
    case 'port': {
      const port = ports.find((p) => p.id === el.portId);
      fields.push(<p key="port">{translate('Porta:')} {port?.label || el.portId}</p>);
      break;
    }
    case 'led':
      fields.push(<div key="c">{colour(translate('Colore'), 'color', '#22c55e')}</div>, <NumberField key="s" label={translate('Dimensione')} value={el.size ?? 0.08} min={0.02} max={0.3} step={0.01} onChange={(size) => edit({ size })} />);
      break;
    case 'text':
      fields.push(
        <Field key="t" label={translate('Testo')}>
          <input type="text" value={el.text ?? ''} onChange={(e) => edit({ text: e.target.value })} />
        </Field>,
        <div key="c">{colour(translate('Colore'), 'color', '#e2e8f0')}</div>,
        <NumberField key="s" label={translate('Dim. font')} value={el.size ?? 0.09} min={0.03} max={0.3} step={0.01} onChange={(size) => edit({ size })} />,
      );
      break;
    case 'line':
    case 'polyline':
      fields.push(<div key="c">{colour(translate('Colore'), 'color', '#64748b')}</div>, <NumberField key="w" label={translate('Spessore')} value={el.strokeWidth ?? 0.02} min={0.005} max={0.06} step={0.005} onChange={(strokeWidth) => edit({ strokeWidth })} />);
      break;
    case 'circle':
      fields.push(<div key="f">{colour(translate('Riempimento'), 'color', '#1e293b')}</div>, <div key="b">{colour(translate('Bordo'), 'stroke', '#64748b')}</div>, <NumberField key="r" label={translate('Raggio')} value={el.r ?? 0.1} min={0.02} max={0.4} step={0.01} onChange={(r) => edit({ r })} />);
      break;
    default:
      fields.push(<div key="f">{colour(translate('Riempimento'), 'color', '#1e293b')}</div>, <div key="b">{colour(translate('Bordo'), 'stroke', '#64748b')}</div>);
  }
  return (
    <>
      {fields}
      <button type="button" className="button button--small" onClick={editing.removeSelection}>
        {el.kind === 'port' ? translate('✕ Rimuovi dal disegno') : translate('Elimina')}
      </button>
    </>
  );
}

export function ElementPropertiesPanel({ editing, ports, faceMm, view }: { editing: DrawingEditing; ports: ReadonlyArray<Port>; faceMm: { width: number; height: number }; view: 'front' | 'top' }) {
  const chosen = editing.elements.filter((e) => editing.selection.includes(e.id));
  return (
    <section className="drawing-editor__panel" data-role="drawing-element-properties">
      <h3>{translate('Proprietà elemento')}</h3>
      {chosen.length === 0 && <p className="muted">{translate('Seleziona un elemento sul disegno per modificarlo.')}</p>}
      {chosen.length === 1 && <OneElement key={chosen[0].id} el={chosen[0]} editing={editing} ports={ports} faceMm={faceMm} unit={view === 'top' ? 'u' : 'mm'} />}
      {chosen.length > 1 && (
        <>
          <p>{translate('{0} elementi selezionati', [String(chosen.length)])}</p>
          <button type="button" className="button button--small" onClick={editing.removeSelection}>
            {translate('Elimina selezione ({0})', [String(chosen.length)])}
          </button>
        </>
      )}
    </section>
  );
}
