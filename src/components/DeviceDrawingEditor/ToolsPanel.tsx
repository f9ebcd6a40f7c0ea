// Adding elements, mirroring and aligning the selection. Each command is one undo step.
import { sourceText, translate } from '../../i18n';
import { alignElements, canLinkTwins, centreSelection, distributeElements, linkTwins, mirrorCopies, unlinkTwins, type ElementAlignMode } from '../../typeEditor/elementArrangement';
import { LIGHT_PRESETS, newElement, SYMBOL_KINDS, type NewElementKind } from '../../typeEditor/newElements';
import type { DrawingEditing } from './useDrawingEditing';

const SHAPES: ReadonlyArray<{ kind: NewElementKind; label: string }> = [
  { kind: 'text', label: sourceText('+ Etichetta di testo') },
  { kind: 'rect', label: sourceText('+ Rettangolo / sezione') },
  { kind: 'circle', label: sourceText('+ Cerchio') },
  { kind: 'triangle', label: sourceText('+ Triangolo') },
  { kind: 'line', label: sourceText('+ Linea divisoria') },
];

const ALIGN: ReadonlyArray<{ mode: ElementAlignMode; label: string }> = [
  { mode: 'left', label: sourceText('Allinea a sinistra') },
  { mode: 'centerX', label: sourceText('Allinea al centro X') },
  { mode: 'right', label: sourceText('Allinea a destra') },
  { mode: 'top', label: sourceText('Allinea in alto') },
  { mode: 'centerY', label: sourceText('Allinea al centro Y') },
  { mode: 'bottom', label: sourceText('Allinea in basso') },
];

interface ToolsPanelProps {
  editing: DrawingEditing;
  axis: 'x' | 'y';
  setAxis: (axis: 'x' | 'y') => void;
  drawRect?: boolean;
  onDrawRect?: (on: boolean) => void;
  /** Whether a polyline is being drawn; the button starts one, or finishes the one being drawn. */
  drawingPolyline?: boolean;
  onPolyline?: (start: boolean) => void;
  onAbandonPolyline?: () => void;
}

export function ToolsPanel({ editing, axis, setAxis, drawRect = false, onDrawRect, drawingPolyline = false, onPolyline, onAbandonPolyline }: ToolsPanelProps) {
  const { elements, selection } = editing;
  const add = (kind: NewElementKind, color?: string) => {
    const el = newElement(kind, { color, text: translate('Testo') });
    editing.change([...elements, el], [el.id]);
  };
  const [a, b] = selection.map((id) => elements.find((e) => e.id === id));
  const linked = selection.length === 2 && !!a && !!b && a.mirrorLinkId === b.id && b.mirrorLinkId === a.id;
  const mirror = () => {
    const result = mirrorCopies(elements, selection, axis);
    if (result.copies.length > 0) editing.change(result.elements, result.copies);
  };

  return (
    <section className="drawing-editor__panel" data-role="drawing-tools">
      <h3>{translate('Aggiungi')}</h3>
      <div className="drawing-editor__row">
        {LIGHT_PRESETS.map((preset) => (
          <button key={preset.color} type="button" className="button button--small" onClick={() => add('led', preset.color)}>
            <span className="drawing-editor__swatch" style={{ background: preset.color }} /> {translate(preset.label)}
          </button>
        ))}
      </div>
      <div className="drawing-editor__row">
        {SHAPES.map((shape) => (
          <button key={shape.kind} type="button" className="button button--small" onClick={() => add(shape.kind)}>
            {translate(shape.label)}
          </button>
        ))}
        {onDrawRect && (
          <button type="button" className={`button button--small${drawRect ? ' is-active' : ''}`} aria-pressed={drawRect} onClick={() => onDrawRect(!drawRect)}>
            {translate('▭ Disegna rettangolo')}
          </button>
        )}
        {onPolyline && (
          <button type="button" className={`button button--small${drawingPolyline ? ' is-active' : ''}`} aria-pressed={drawingPolyline} onClick={() => onPolyline(!drawingPolyline)}>
            {translate('✏️ Disegna polilinea')}
          </button>
        )}
        {drawingPolyline && onAbandonPolyline && (
          <button type="button" className="button button--small" onClick={onAbandonPolyline}>
            {translate('Annulla disegno')}
          </button>
        )}
      </div>
      <h3>{translate('Simboli')}</h3>
      <div className="drawing-editor__row">
        {SYMBOL_KINDS.map((symbol) => (
          <button key={symbol.kind} type="button" className="button button--small" onClick={() => add(symbol.kind)}>
            {translate(symbol.label)}
          </button>
        ))}
      </div>

      <h3>{translate('Simmetria')}</h3>
      <div className="drawing-editor__row" role="group">
        <button type="button" className="button button--small" aria-pressed={axis === 'x'} onClick={() => setAxis('x')}>
          {translate('↔ Verticale')}
        </button>
        <button type="button" className="button button--small" aria-pressed={axis === 'y'} onClick={() => setAxis('y')}>
          {translate('↕ Orizzontale')}
        </button>
      </div>
      <div className="drawing-editor__row">
        <button type="button" className="button button--small" disabled={!selection.some((id) => elements.find((e) => e.id === id)?.kind !== 'port')} onClick={mirror}>
          {translate('🪞 Specchia selezione')}
        </button>
        {selection.length === 2 &&
          (linked ? (
            <button type="button" className="button button--small" onClick={() => editing.change(unlinkTwins(elements, selection))}>
              {translate('🔗 Scollega')}
            </button>
          ) : (
            <button
              type="button"
              className="button button--small"
              disabled={!canLinkTwins(a, b)}
              title={canLinkTwins(a, b) ? undefined : translate('Solo tra due elementi dello stesso tipo')}
              onClick={() => editing.change(linkTwins(elements, selection[0], selection[1], axis))}
            >
              {translate('🔗 Unisci (sincronizza posizione)')}
            </button>
          ))}
      </div>

      {selection.length >= 1 && (
        <>
          <h3>{translate('Allinea')}</h3>
          {selection.length >= 2 && (
            <div className="drawing-editor__row">
              {ALIGN.map((item) => (
                <button key={item.mode} type="button" className="button button--small" onClick={() => editing.change(alignElements(elements, selection, item.mode))}>
                  {translate(item.label)}
                </button>
              ))}
            </div>
          )}
          <div className="drawing-editor__row">
            <button type="button" className="button button--small" onClick={() => editing.change(centreSelection(elements, selection, 'x'))}>
              {translate('↔ Centra orizz.')}
            </button>
            <button type="button" className="button button--small" onClick={() => editing.change(centreSelection(elements, selection, 'y'))}>
              {translate('↕ Centra vert.')}
            </button>
            {selection.length >= 3 && (
              <>
                <button type="button" className="button button--small" onClick={() => editing.change(distributeElements(elements, selection, 'x'))}>
                  {translate('Distribuisci orizzontalmente')}
                </button>
                <button type="button" className="button button--small" onClick={() => editing.change(distributeElements(elements, selection, 'y'))}>
                  {translate('Distribuisci verticalmente')}
                </button>
              </>
            )}
          </div>
        </>
      )}
    </section>
  );
}
