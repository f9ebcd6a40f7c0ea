// The "Layer" section of the tools panel: visibility, colours by layer, obstacle flags, counts,
// empty and stray layers, and the automatic cleanup that hides them.

import { useEffect, useRef } from 'react';
import { translate } from '../../../i18n';
import {
  hideDrawingLayers,
  resetDrawingLayerColors,
  setAllDrawingLayersVisible,
  setDrawingColorByLayer,
  setDrawingLayerColor,
  setDrawingLayerObstacle,
  setDrawingLayerVisible,
} from '../../../project/catalogue/stores';
import type { Bounds } from '../drawing/model';
import type { LayerStatistic } from './layerStatistics';

interface Props {
  drawingId: string;
  colorByLayer: boolean;
  layers: LayerStatistic[];
  highlighted: string | null;
  onFrame(bounds: Bounds): void;
}

export function LayerPanel({ drawingId, colorByLayer, layers, highlighted, onFrame }: Props) {
  const listRef = useRef<HTMLUListElement>(null);
  useEffect(() => {
    if (!highlighted) return;
    listRef.current?.querySelector('[data-highlighted="true"]')?.scrollIntoView?.({ block: 'nearest' });
  }, [highlighted]);
  if (layers.length === 0) return null;
  const stray = layers.filter((l) => l.isEmpty || l.isOutlier).map((l) => l.name);
  const overridden = layers.some((l) => l.colorOverride);
  return (
    <section className="device-layout__section" data-role="layer-panel">
      <div className="device-layout__row">
        <h4>{translate('Layer')}</h4>
        <button type="button" className="button button--ghost" onClick={() => setAllDrawingLayersVisible(drawingId, true)}>
          {translate('Tutti')}
        </button>
        <button type="button" className="button button--ghost" onClick={() => setAllDrawingLayersVisible(drawingId, false)}>
          {translate('Nessuno')}
        </button>
      </div>
      <label className="device-layout__row">
        <input type="checkbox" checked={colorByLayer} onChange={(e) => setDrawingColorByLayer(drawingId, e.target.checked)} />
        {translate('Colore per layer')}
      </label>
      {colorByLayer && overridden && (
        <button type="button" className="button button--ghost" onClick={() => resetDrawingLayerColors(drawingId)}>
          {translate('Ripristina colori')}
        </button>
      )}
      {stray.length > 0 && (
        <button type="button" className="button" data-role="layer-cleanup" onClick={() => hideDrawingLayers(drawingId, stray)}>
          {translate('🧹 Pulizia automatica')}
        </button>
      )}
      <ul className="layer-panel__list" ref={listRef}>
        {layers.map((l) => (
          <li key={l.name} className={`layer-panel__row${highlighted === l.name ? ' is-highlighted' : ''}`} data-role="layer-row" data-layer={l.name} data-highlighted={highlighted === l.name ? 'true' : undefined}>
            <input type="checkbox" title={translate('Visibile')} aria-label={translate('Visibile')} checked={l.visible} onChange={(e) => setDrawingLayerVisible(drawingId, l.name, e.target.checked)} />
            {colorByLayer && (
              <input
                type="color"
                value={l.colorOverride ?? l.color ?? '#64748b'}
                title={l.colorOverride ? translate('Colore personalizzato') : translate('Colore automatico — clic per personalizzare')}
                onChange={(e) => setDrawingLayerColor(drawingId, l.name, e.target.value)}
              />
            )}
            {colorByLayer && l.colorOverride && (
              <button type="button" className="button button--ghost" title={translate('Ripristina colore automatico')} onClick={() => setDrawingLayerColor(drawingId, l.name, null)}>
                ↺
              </button>
            )}
            <span className="layer-panel__name">{l.name}</span>
            <span className="layer-panel__count">{l.entityCount}</span>
            {l.isEmpty && <span className="layer-panel__tag">{translate('Vuoto')}</span>}
            {l.isOutlier && <span className="layer-panel__tag layer-panel__tag--warn">{translate('⚠ Outlier')}</span>}
            {l.bounds && (
              <button type="button" className="button button--ghost" title={translate('Zoom su "{0}"', [l.name])} onClick={() => onFrame(l.bounds!)}>
                ⌖
              </button>
            )}
            <input type="checkbox" title={translate('Ostacolo per il tracciamento automatico')} aria-label={translate('Ostacolo per il tracciamento automatico')} checked={l.obstacle} onChange={(e) => setDrawingLayerObstacle(drawingId, l.name, e.target.checked)} />
          </li>
        ))}
      </ul>
    </section>
  );
}
