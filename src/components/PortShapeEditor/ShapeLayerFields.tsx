// The right column of the symbol editor: the fields of the one selected layer, in millimetres.
// Typing into one field keeps joining one undo step while the keystrokes follow each other.
import { sourceText, translate, translatePlural } from '../../i18n';
import type { PortType } from '../../library/types';
import type { ShapeLayer } from '../../typeEditor/portGlyphLayers';
import { layerKindName, updateLayer } from '../../typeEditor/shapeLayerEdits';
import type { PortShapeEditing } from './usePortShapeEditing';

type NumberKey = 'xMm' | 'yMm' | 'widthMm' | 'heightMm' | 'topWidthMm' | 'rotationDeg' | 'rx' | 'borderWidth' | 'sizeMm' | 'x1Mm' | 'y1Mm' | 'x2Mm' | 'y2Mm' | 'strokeWidthMm';

interface NumberInput {
  field: NumberKey;
  label: string;
  min?: number;
  max?: number;
  step?: number;
  fallback: number;
}

const OFFSETS: NumberInput[] = [
  { field: 'xMm', label: sourceText('Scostamento X (mm)'), step: 0.1, fallback: 0 },
  { field: 'yMm', label: sourceText('Scostamento Y (mm)'), step: 0.1, fallback: 0 },
];
const ROTATION: NumberInput = { field: 'rotationDeg', label: sourceText('Rotazione (°)'), step: 5, fallback: 0 };

function numberFields(layer: ShapeLayer): NumberInput[] {
  const width = layer.widthMm ?? 10;
  switch (layer.kind) {
    case 'line':
      return [
        { field: 'x1Mm', label: sourceText('X1 (mm)'), step: 0.1, fallback: 0 },
        { field: 'y1Mm', label: sourceText('Y1 (mm)'), step: 0.1, fallback: 0 },
        { field: 'x2Mm', label: sourceText('X2 (mm)'), step: 0.1, fallback: 0 },
        { field: 'y2Mm', label: sourceText('Y2 (mm)'), step: 0.1, fallback: 0 },
        { field: 'strokeWidthMm', label: sourceText('Spessore (mm)'), min: 0.1, step: 0.1, fallback: 0.5 },
      ];
    case 'text':
      return [...OFFSETS, { field: 'sizeMm', label: sourceText('Dim. font (mm)'), min: 0.5, step: 0.5, fallback: 3 }];
    case 'circle':
      return [...OFFSETS, { field: 'widthMm', label: sourceText('Diametro (mm)'), min: 1, step: 0.1, fallback: 10 }];
    case 'rect':
      return [
        ...OFFSETS,
        { field: 'widthMm', label: sourceText('Larghezza (mm)'), min: 1, step: 0.1, fallback: 12 },
        { field: 'heightMm', label: sourceText('Altezza (mm)'), min: 1, step: 0.1, fallback: width },
        { field: 'rx', label: sourceText('Angoli (mm)'), min: 0, step: 0.1, fallback: 0 },
        ROTATION,
      ];
    case 'trapezoid':
      return [
        ...OFFSETS,
        { field: 'topWidthMm', label: sourceText('Largh. superiore (mm)'), min: 1, step: 0.1, fallback: width },
        { field: 'widthMm', label: sourceText('Largh. inferiore (mm)'), min: 1, step: 0.1, fallback: 12 },
        { field: 'heightMm', label: sourceText('Altezza (mm)'), min: 1, step: 0.1, fallback: width },
        ROTATION,
      ];
    case 'triangle':
      return [
        ...OFFSETS,
        { field: 'widthMm', label: sourceText('Larghezza base (mm)'), min: 1, step: 0.1, fallback: 12 },
        { field: 'heightMm', label: sourceText('Altezza (mm)'), min: 1, step: 0.1, fallback: width },
        ROTATION,
      ];
  }
}

/** A typed number, kept within its limits; null for text that is not a number. */
export function fieldNumber(text: string, limits: { min?: number; max?: number }): number | null {
  if (text.trim() === '') return null;
  const value = Number(text.replace(',', '.'));
  if (!Number.isFinite(value)) return null;
  return Math.min(limits.max ?? Infinity, Math.max(limits.min ?? -Infinity, value));
}

const hasBorder = (layer: ShapeLayer) => !!layer.borderColor && layer.borderColor !== 'none';

function OneLayer({ layer, editing, type }: { layer: ShapeLayer; editing: PortShapeEditing; type: PortType }) {
  const change = (patch: Partial<ShapeLayer>) => editing.commit(updateLayer(editing.current(), layer.id, patch), { kind: 'field', key: `${layer.id}:${Object.keys(patch).sort().join(',')}` });
  const colourLabel = layer.kind === 'line' || layer.kind === 'text' ? translate('Colore') : translate('Riempimento');
  return (
    <div className="port-shape-editor__fields" data-role="shape-layer-fields" data-layer-id={layer.id}>
      <h3>{layerKindName(layer.kind)}</h3>
      {layer.kind === 'text' && (
        <label>
          {translate('Testo')}
          <input value={layer.text ?? ''} onChange={(event) => change({ text: event.target.value })} />
        </label>
      )}
      {numberFields(layer).map((input) => (
        <label key={input.field}>
          {translate(input.label)}
          <input
            type="number"
            min={input.min}
            max={input.max}
            step={input.step}
            value={layer[input.field] ?? input.fallback}
            onChange={(event) => {
              const value = fieldNumber(event.target.value, input);
              if (value !== null) change({ [input.field]: value });
            }}
          />
        </label>
      ))}
      <label>
        {colourLabel}
        <input type="color" value={layer.color ?? type.color} onChange={(event) => change({ color: event.target.value })} />
      </label>
      {layer.kind !== 'line' && layer.kind !== 'text' && (
        <>
          <div className="port-shape-editor__border">
            <label>
              {translate('Bordo')}
              <input type="color" value={hasBorder(layer) ? layer.borderColor : '#0f172a'} disabled={!hasBorder(layer)} onChange={(event) => change({ borderColor: event.target.value })} />
            </label>
            <label>
              <input type="checkbox" checked={!hasBorder(layer)} onChange={(event) => change({ borderColor: event.target.checked ? 'none' : '#0f172a' })} />
              {translate('nessuno')}
            </label>
          </div>
          {hasBorder(layer) && (
            <label>
              {translate('Spessore bordo')}
              <input
                type="number"
                min={0}
                max={3}
                step={0.1}
                value={layer.borderWidth ?? 0.5}
                onChange={(event) => {
                  const value = fieldNumber(event.target.value, { min: 0, max: 3 });
                  if (value !== null) change({ borderWidth: value });
                }}
              />
            </label>
          )}
        </>
      )}
    </div>
  );
}

export function ShapeLayerFields({ editing, type }: { editing: PortShapeEditing; type: PortType }) {
  const chosen = editing.layers.filter((layer) => editing.selection.includes(layer.id));
  return (
    <aside className="port-shape-editor__side" data-role="shape-layer-properties">
      {chosen.length === 0 && <p className="muted">{translate('Seleziona un livello per modificarlo.')}</p>}
      {chosen.length === 1 && <OneLayer key={chosen[0].id} layer={chosen[0]} editing={editing} type={type} />}
      {chosen.length > 1 && (
        <p className="muted">
          {translatePlural(
            chosen.length,
            '{n} livello selezionato. Usa "Specchia selezione", "Unisci" o "Allinea" nel pannello a sinistra.',
            '{n} livelli selezionati. Usa "Specchia selezione", "Unisci" o "Allinea" nel pannello a sinistra.',
          )}
        </p>
      )}
      <p className="muted port-shape-editor__note">
        {translate('Le modifiche si applicano subito a tutte le porte {0} di ogni dispositivo del progetto — le dimensioni sono proporzionali, non a scala millimetrica reale.', [type.shortLabel])}
      </p>
    </aside>
  );
}
