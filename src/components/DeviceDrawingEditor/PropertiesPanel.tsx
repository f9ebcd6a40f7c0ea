// "Proprietà elemento": the fields of the one selected element, or the size of a larger selection.
import type { ReactNode } from 'react';
import { translate } from '../../i18n';
import { usePortTypes } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { finiteOr, type DrawingElement, type PolylineElement } from '../../typeEditor/drawingModel';
import { BORDER_MM_MAX, BORDER_MM_STEP, BORDER_PRESETS, borderWidthFraction, borderWidthMm, isPresetPressed, withAddedPoint, withoutPoint } from '../../typeEditor/elementFields';
import { isBoxElement } from '../../typeEditor/elementGeometry';
import { hexOr, PaintField } from './PaintField';
import type { DrawingEditing } from './useDrawingEditing';

type Patch = Record<string, unknown>;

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

function ColourField({ label, value, fallback, onChange }: { label: string; value: unknown; fallback: string; onChange: (value: string) => void }) {
  return (
    <Field label={label}>
      <input type="color" value={hexOr(value, fallback)} onChange={(e) => onChange(e.target.value)} />
    </Field>
  );
}

function CheckField({ label, checked, onChange }: { label: string; checked: boolean; onChange: (checked: boolean) => void }) {
  return (
    <label className="drawing-editor__field">
      <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} /> {label}
    </label>
  );
}

const tenth = (value: number) => Math.round(value * 10) / 10;

/** X, Y, width and height of a box element in millimetres of the face (units in the top view). */
function BoxFields({ el, faceMm, unit, edit }: { el: DrawingElement & { x: number; y: number; w: number; h: number }; faceMm: { width: number; height: number }; unit: string; edit: (patch: Patch) => void }) {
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

/** "Spess. bordo (mm)": the stored fraction of the face height shown in millimetres, with presets. */
function BorderWidthMmField({ value, faceHeightMm, onChange }: { value: unknown; faceHeightMm: number; onChange: (fraction: number) => void }) {
  const mm = borderWidthMm(value, faceHeightMm);
  return (
    <div className="drawing-editor__field" data-role="border-width-mm">
      <NumberField label={translate('Spess. bordo (mm)')} value={mm} min={0} max={BORDER_MM_MAX} step={BORDER_MM_STEP} onChange={(typed) => onChange(borderWidthFraction(typed, faceHeightMm))} />
      <div className="drawing-editor__row" role="group">
        {BORDER_PRESETS.map((preset) => (
          <button key={preset.label} type="button" className="button button--small" aria-pressed={isPresetPressed(mm, preset.mm)} onClick={() => onChange(borderWidthFraction(preset.mm, faceHeightMm))}>
            {translate(preset.label)}
          </button>
        ))}
      </div>
    </div>
  );
}

/** A stored border width of 0..0.05 of the face height. */
const borderFraction = (value: unknown, onChange: (strokeWidth: number) => void) => (
  <NumberField key="bw" label={translate('Spessore bordo')} value={finiteOr(value, 0.008)} min={0} max={0.05} step={0.002} onChange={onChange} />
);

function PolylinePoints({ el, edit }: { el: PolylineElement; edit: (patch: Patch) => void }) {
  const points = Array.isArray(el.points) ? el.points : [];
  return (
    <div className="drawing-editor__points" data-role="polyline-points">
      <CheckField label={translate("Traccia chiusa (unisce l'ultimo punto al primo)")} checked={el.closed === true} onChange={(closed) => edit({ closed })} />
      <h4>{translate('Punti ({0})', [String(points.length)])}</h4>
      <ol>
        {points.map((p, i) => (
          <li key={i}>
            {translate('Punto {0}: {1}, {2}', [String(i + 1), finiteOr(p.x, 0).toFixed(2), finiteOr(p.y, 0).toFixed(2)])}
            <button type="button" className="button button--small" aria-label={translate('Rimuovi punto {0}', [String(i + 1)])} disabled={points.length <= 2} onClick={() => edit({ points: withoutPoint(points, i) })}>
              ✕
            </button>
          </li>
        ))}
      </ol>
      <button type="button" className="button button--small" onClick={() => edit({ points: withAddedPoint(points) })}>
        {translate('+ Aggiungi punto')}
      </button>
    </div>
  );
}

interface OneElementProps {
  el: DrawingElement;
  editing: DrawingEditing;
  ports: ReadonlyArray<Port>;
  faceMm: { width: number; height: number };
  unit: string;
  onEditPortShape?: (portTypeId: string) => void;
}

function PortFields({ el, ports, onEditPortShape }: { el: Extract<DrawingElement, { kind: 'port' }>; ports: ReadonlyArray<Port>; onEditPortShape?: (portTypeId: string) => void }) {
  const portTypes = usePortTypes();
  const port = ports.find((p) => p.id === el.portId);
  const type = port && portTypes.has(port.type) ? portTypes.get(port.type) : null;
  return (
    <>
      <p>
        {translate('Porta:')} {port?.label || el.portId}
      </p>
      {type && onEditPortShape && (
        <>
          <button type="button" className="button button--small" onClick={() => onEditPortShape(type.id)}>
            {translate('✎ Modifica forma porta ({0})', [type.shortLabel])}
          </button>
          <p className="muted">{translate('La forma è condivisa da tutte le porte {0} del progetto, non solo questa.', [type.shortLabel])}</p>
        </>
      )}
    </>
  );
}

function OneElement({ el, editing, ports, faceMm, unit, onEditPortShape }: OneElementProps) {
  const edit = (patch: Patch) => editing.editElement(el.id, patch as Partial<DrawingElement>);
  const fields: ReactNode[] = [];
  if (isBoxElement(el)) fields.push(<BoxFields key="box" el={el} faceMm={faceMm} unit={unit} edit={edit} />);
  switch (el.kind) {
    case 'port':
      fields.push(<PortFields key="port" el={el} ports={ports} onEditPortShape={onEditPortShape} />);
      break;
    case 'led':
      fields.push(<ColourField key="c" label={translate('Colore')} value={el.color} fallback="#22c55e" onChange={(color) => edit({ color })} />, <NumberField key="s" label={translate('Dimensione')} value={el.size ?? 0.08} min={0.02} max={0.3} step={0.01} onChange={(size) => edit({ size })} />);
      break;
    case 'text':
      fields.push(
        <Field key="t" label={translate('Testo')}>
          <input type="text" value={el.text ?? ''} onChange={(e) => edit({ text: e.target.value })} />
        </Field>,
        <ColourField key="c" label={translate('Colore')} value={el.color} fallback="#e2e8f0" onChange={(color) => edit({ color })} />,
        <NumberField key="s" label={translate('Dim. font')} value={el.size ?? 0.09} min={0.03} max={0.3} step={0.01} onChange={(size) => edit({ size })} />,
        <h4 key="bg">{translate('Sfondo etichetta')}</h4>,
        <PaintField key="bgf" label={translate('Riempimento')} value={el.bgColor ?? 'none'} fallback="#0f172a" onChange={(bgColor) => edit({ bgColor })} />,
        <PaintField key="bgb" label={translate('Bordo')} value={el.bgBorderColor ?? 'none'} fallback="#64748b" onChange={(bgBorderColor) => edit({ bgBorderColor })} />,
      );
      if (el.bgBorderColor && el.bgBorderColor !== 'none') fields.push(borderFraction(el.bgBorderWidth ?? 0.01, (bgBorderWidth) => edit({ bgBorderWidth })));
      break;
    case 'line':
    case 'polyline':
      fields.push(<ColourField key="c" label={translate('Colore')} value={el.color} fallback="#64748b" onChange={(color) => edit({ color })} />, <NumberField key="w" label={translate('Spessore')} value={el.strokeWidth ?? 0.02} min={0.005} max={0.06} step={0.005} onChange={(strokeWidth) => edit({ strokeWidth })} />);
      if (el.kind === 'polyline') fields.push(<PolylinePoints key="points" el={el} edit={edit} />);
      break;
    case 'rect':
    case 'triangle':
    case 'circle':
      fields.push(
        <PaintField key="f" label={translate('Riempimento')} value={el.color} fallback="#1e293b" onChange={(color) => edit({ color })} />,
        <PaintField key="b" label={translate('Bordo')} value={el.stroke} fallback="#64748b" onChange={(stroke) => edit({ stroke })} />,
        <BorderWidthMmField key="bw" value={el.strokeWidth} faceHeightMm={faceMm.height} onChange={(strokeWidth) => edit({ strokeWidth })} />,
      );
      if (el.kind === 'rect') fields.push(<NumberField key="rx" label={translate('Angoli')} value={el.rx ?? 0} min={0} max={0.5} step={0.01} onChange={(rx) => edit({ rx })} />);
      if (el.kind === 'circle') fields.push(<NumberField key="r" label={translate('Raggio')} value={el.r ?? 0.1} min={0.02} max={0.4} step={0.01} onChange={(r) => edit({ r })} />);
      break;
    case 'vent-grille':
      fields.push(
        <ColourField key="f" label={translate('Fori')} value={el.color} fallback="#0b1120" onChange={(color) => edit({ color })} />,
        <PaintField key="b" label={translate('Bordo fori')} value={el.stroke} fallback="#475569" onChange={(stroke) => edit({ stroke })} />,
        <NumberField key="rows" label={translate('Righe')} value={el.rows ?? 4} min={1} max={60} step={1} onChange={(rows) => edit({ rows: Math.round(rows) })} />,
        <NumberField key="cols" label={translate('Colonne')} value={el.cols ?? 12} min={1} max={200} step={1} onChange={(cols) => edit({ cols: Math.round(cols) })} />,
        <NumberField key="hole" label={translate('Dim. foro (quota della cella)')} value={el.holeRatio ?? 0.6} min={0.05} max={1} step={0.05} onChange={(holeRatio) => edit({ holeRatio })} />,
        <CheckField key="stagger" label={translate('Fori sfalsati (righe alterne)')} checked={el.stagger === true} onChange={(stagger) => edit({ stagger })} />,
        borderFraction(el.strokeWidth, (strokeWidth) => edit({ strokeWidth })),
      );
      break;
    case 'vent-slots':
      fields.push(
        <ColourField key="f" label={translate('Fori')} value={el.color} fallback="#0b1120" onChange={(color) => edit({ color })} />,
        <PaintField key="b" label={translate('Bordo fori')} value={el.stroke} fallback="#475569" onChange={(stroke) => edit({ stroke })} />,
        <NumberField key="count" label={translate('N. feritoie')} value={el.count ?? 8} min={1} max={100} step={1} onChange={(count) => edit({ count: Math.round(count) })} />,
        <NumberField key="ratio" label={translate('Spessore (quota del passo)')} value={el.slotRatio ?? 0.45} min={0.05} max={0.95} step={0.05} onChange={(slotRatio) => edit({ slotRatio })} />,
        <div key="orientation" className="drawing-editor__row" role="group">
          <button type="button" className="button button--small" aria-pressed={el.orientation !== 'horizontal'} onClick={() => edit({ orientation: 'vertical' })}>
            {translate('▮▮▮ Verticali')}
          </button>
          <button type="button" className="button button--small" aria-pressed={el.orientation === 'horizontal'} onClick={() => edit({ orientation: 'horizontal' })}>
            {translate('☰ Orizzontali')}
          </button>
        </div>,
        borderFraction(el.strokeWidth, (strokeWidth) => edit({ strokeWidth })),
      );
      break;
    case 'power-symbol':
      // The key's background is unpainted by default, so its colour has the "nessuno" switch.
      fields.push(
        <PaintField key="f" label={translate('Fondo tasto')} value={el.color ?? 'none'} fallback="#1e293b" onChange={(color) => edit({ color })} />,
        <ColourField key="s" label={translate('Simbolo')} value={el.stroke} fallback="#e2e8f0" onChange={(stroke) => edit({ stroke })} />,
      );
      break;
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

export function ElementPropertiesPanel({ editing, ports, faceMm, view, onEditPortShape }: { editing: DrawingEditing; ports: ReadonlyArray<Port>; faceMm: { width: number; height: number }; view: 'front' | 'top'; onEditPortShape?: (portTypeId: string) => void }) {
  const chosen = editing.elements.filter((e) => editing.selection.includes(e.id));
  return (
    <section className="drawing-editor__panel" data-role="drawing-element-properties">
      <h3>{translate('Proprietà elemento')}</h3>
      {chosen.length === 0 && <p className="muted">{translate('Seleziona un elemento sul disegno per modificarlo.')}</p>}
      {chosen.length === 1 && <OneElement key={chosen[0].id} el={chosen[0]} editing={editing} ports={ports} faceMm={faceMm} unit={view === 'top' ? 'u' : 'mm'} onEditPortShape={onEditPortShape} />}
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
