// The left column of the symbol editor: the layer list in drawing order with its reorder and remove
// buttons, adding shapes and lights, and the symmetry and alignment tools for the selection.
import { translate } from '../../i18n';
import type { LayerKind } from '../../typeEditor/portGlyphLayers';
import {
  LAYER_KIND_ORDER,
  LIGHT_PRESETS,
  alignLayers,
  centreOnPort,
  distributeLayers,
  layerKindName,
  linkChoice,
  linkLayers,
  mirrorCopies,
  moveLayerInOrder,
  newLightLayer,
  newShapeLayer,
  removeLayer,
  unlinkLayers,
} from '../../typeEditor/shapeLayerEdits';
import { ALIGN_BUTTONS } from '../Canvas/rail/SchematicCommandRail';
import type { PortShapeEditing } from './usePortShapeEditing';

const STEP = { kind: 'step' } as const;

function LayerList({ editing }: { editing: PortShapeEditing }) {
  const { layers, selection } = editing;
  const only = layers.length <= 1;
  return (
    <ol className="port-shape-editor__layers" data-role="shape-layer-list">
      {layers.map((layer, index) => (
        <li key={layer.id} data-role="shape-layer-row" data-layer-id={layer.id} data-selected={selection.includes(layer.id) ? 'true' : 'false'}>
          <button type="button" className="port-shape-editor__layer-name" onClick={(event) => (event.shiftKey ? editing.toggleSelected(layer.id) : editing.select([layer.id]))}>
            {layerKindName(layer.kind)}
            {layer.kind === 'text' && layer.text ? ` “${layer.text}”` : ''}
          </button>
          <button type="button" className="button button--small" title={translate('Sposta indietro')} aria-label={translate('Sposta indietro')} disabled={index === 0} onClick={() => editing.commit(moveLayerInOrder(layers, layer.id, -1), STEP)}>
            ↑
          </button>
          <button type="button" className="button button--small" title={translate('Sposta avanti')} aria-label={translate('Sposta avanti')} disabled={index === layers.length - 1} onClick={() => editing.commit(moveLayerInOrder(layers, layer.id, 1), STEP)}>
            ↓
          </button>
          <button
            type="button"
            className="button button--small"
            title={translate('Rimuovi livello')}
            aria-label={translate('Rimuovi livello')}
            disabled={only}
            onClick={() => editing.commit(removeLayer(layers, layer.id), STEP, selection.filter((id) => id !== layer.id))}
          >
            ✕
          </button>
        </li>
      ))}
    </ol>
  );
}

function AddLayer({ editing }: { editing: PortShapeEditing }) {
  const add = (choice: string) => {
    const preset = LIGHT_PRESETS.find((p) => `light:${p.color}` === choice);
    const layer = preset ? newLightLayer(preset.color) : LAYER_KIND_ORDER.includes(choice as LayerKind) ? newShapeLayer(choice as LayerKind) : null;
    if (layer) editing.commit([...editing.layers, layer], STEP, [layer.id]);
  };
  return (
    <select value="" aria-label={translate('+ Aggiungi forma')} onChange={(event) => add(event.target.value)}>
      <option value="">{translate('+ Aggiungi forma')}</option>
      {LAYER_KIND_ORDER.map((kind) => (
        <option key={kind} value={kind}>
          {layerKindName(kind)}
        </option>
      ))}
      {LIGHT_PRESETS.map((preset) => (
        <option key={preset.color} value={`light:${preset.color}`}>
          {translate(preset.label)}
        </option>
      ))}
    </select>
  );
}

function SymmetryTools({ editing }: { editing: PortShapeEditing }) {
  const { layers, selection, axis } = editing;
  const choice = linkChoice(layers, selection);
  const mirror = () => {
    const { layers: next, copyIds } = mirrorCopies(layers, selection, axis);
    editing.commit(next, STEP, copyIds);
  };
  return (
    <section className="port-shape-editor__tools" aria-label={translate('Simmetria')}>
      <div className="port-shape-editor__row" role="group" aria-label={translate('Asse')}>
        <button type="button" className="button button--small" aria-pressed={axis === 'x'} onClick={() => editing.setAxis('x')}>
          {translate('↔ Verticale')}
        </button>
        <button type="button" className="button button--small" aria-pressed={axis === 'y'} onClick={() => editing.setAxis('y')}>
          {translate('↕ Orizzontale')}
        </button>
      </div>
      <button type="button" className="button button--small" disabled={selection.length === 0} onClick={mirror}>
        {translate('🪞 Specchia selezione')}
      </button>
      {selection.length === 2 &&
        (choice === 'unlink' ? (
          <button type="button" className="button button--small" onClick={() => editing.commit(unlinkLayers(layers, selection), STEP)}>
            {translate('🔗 Scollega')}
          </button>
        ) : (
          <button
            type="button"
            className="button button--small"
            disabled={choice === 'refused'}
            title={choice === 'refused' ? translate('Solo tra due livelli dello stesso tipo') : undefined}
            onClick={() => editing.commit(linkLayers(layers, selection, axis), STEP)}
          >
            {translate('🔗 Unisci (sincronizza posizione)')}
          </button>
        ))}
    </section>
  );
}

function AlignTools({ editing }: { editing: PortShapeEditing }) {
  const { layers, selection } = editing;
  return (
    <section className="port-shape-editor__tools" aria-label={translate('Allinea')}>
      <div className="port-shape-editor__row">
        {ALIGN_BUTTONS.map((button) => (
          <button key={button.mode} type="button" className="button button--small" title={translate(button.label)} aria-label={translate(button.label)} disabled={selection.length < 2} onClick={() => editing.commit(alignLayers(layers, selection, button.mode), STEP)}>
            {button.glyph}
          </button>
        ))}
      </div>
      <div className="port-shape-editor__row">
        <button type="button" className="button button--small" disabled={selection.length < 1} onClick={() => editing.commit(centreOnPort(layers, selection, 'horizontal'), STEP)}>
          {translate('↔ Centra orizz.')}
        </button>
        <button type="button" className="button button--small" disabled={selection.length < 1} onClick={() => editing.commit(centreOnPort(layers, selection, 'vertical'), STEP)}>
          {translate('↕ Centra vert.')}
        </button>
      </div>
      <div className="port-shape-editor__row">
        <button type="button" className="button button--small" disabled={selection.length < 3} onClick={() => editing.commit(distributeLayers(layers, selection, 'x'), STEP)}>
          {translate('Distribuisci orizz.')}
        </button>
        <button type="button" className="button button--small" disabled={selection.length < 3} onClick={() => editing.commit(distributeLayers(layers, selection, 'y'), STEP)}>
          {translate('Distribuisci vert.')}
        </button>
      </div>
    </section>
  );
}

export function ShapeLayersPanel({ editing }: { editing: PortShapeEditing }) {
  return (
    <aside className="port-shape-editor__side" data-role="shape-layers-panel">
      <h3>{translate('Livelli')}</h3>
      <LayerList editing={editing} />
      <AddLayer editing={editing} />
      <h3>{translate('Simmetria')}</h3>
      <SymmetryTools editing={editing} />
      <h3>{translate('Allinea')}</h3>
      <AlignTools editing={editing} />
    </aside>
  );
}
