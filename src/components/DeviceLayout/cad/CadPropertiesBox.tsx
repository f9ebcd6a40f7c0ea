// The properties box at the canvas's top-left while something is selected: position, size, depth and
// rotation typed in millimetres (or drawing units on an uncalibrated plan), and the properties of
// a single dimension.

import { useState } from 'react';
import { translate, translateInContext, translatePlural } from '../../../i18n';
import type { PositionAnchor } from './operations/setItemsPosition';
import { DimensionProperties } from '../dimensions/DimensionProperties';
import type { CadKind } from './cadItems';
import { CadNumberField } from './CadNumberField';
import { geometryBounds, unionRects } from './geometry';
import type { CadEditController } from './useCadEditController';
import type { LayoutDimension } from '../../../project/catalogue/dimensions';

const kindWord = (kind: CadKind) =>
  ({
    device: translate('dispositivo'),
    rack: translate('rack'),
    zone: translate('zona'),
    floor: translate('piano'),
    route: translate('percorso'),
    junction: translate('giunzione'),
    dimension: translate('quota'),
  })[kind];

export function CadPropertiesBox({ controller }: { controller: CadEditController }) {
  const [anchor, setAnchor] = useState<PositionAnchor>('topLeft');
  const [lock, setLock] = useState(false);
  const { selectedItems: items, mmPerUnit } = controller;
  if (items.length === 0) return null;
  const single = items.length === 1 ? items[0] : null;
  const toShown = (units: number) => (mmPerUnit !== null ? units * mmPerUnit : units);
  const toUnits = (shown: number) => (mmPerUnit !== null ? shown / mmPerUnit : shown);
  const bounds = unionRects(items.map((i) => geometryBounds(i.geometry)))!;
  const box = single?.geometry.kind === 'box' ? single.geometry : null;
  const width = box ? box.width : bounds.maxX - bounds.minX;
  const height = box ? box.height : bounds.maxY - bounds.minY;
  const ref = anchor === 'center' ? { x: (bounds.minX + bounds.maxX) / 2, y: (bounds.minY + bounds.maxY) / 2 } : { x: bounds.minX, y: bounds.minY };
  const all = (cap: 'move' | 'rotate' | 'resize') => items.every((i) => i.caps.has(cap));
  const unit = mmPerUnit !== null ? 'mm' : 'u';
  const rotatable = single && box && single.caps.has('rotate');
  return (
    <div className="cad-properties" data-role="cad-properties">
      <div className="cad-properties__title">
        {single ? `${single.label} · ${kindWord(single.kind)}` : translatePlural(items.length, '{n} oggetto', '{n} oggetti')}
      </div>
      <div className="cad-properties__row">
        <span>{translate('Riferimento')}</span>
        <select value={anchor} onChange={(e) => setAnchor(e.target.value as PositionAnchor)}>
          <option value="topLeft">{translate('Angolo')}</option>
          <option value="center">{translate('Centro')}</option>
        </select>
        <span>{unit}</span>
      </div>
      <div className="cad-properties__row">
        <CadNumberField label="X" role="cad-x" value={toShown(ref.x)} disabled={!all('move')} onCommit={(v) => controller.run({ op: 'setPosition', x: toUnits(v), anchor })} />
        <CadNumberField label="Y" role="cad-y" value={toShown(ref.y)} disabled={!all('move')} onCommit={(v) => controller.run({ op: 'setPosition', y: toUnits(v), anchor })} />
      </div>
      <div className="cad-properties__row">
        <CadNumberField label={translateInContext('cad-abbr', 'L')} role="cad-width" value={toShown(width)} disabled={!all('resize')} onCommit={(v) => controller.run({ op: 'setSize', width: toUnits(v), lock })} />
        <CadNumberField label={translateInContext('cad-abbr', 'A')} role="cad-height" value={toShown(height)} disabled={!all('resize')} onCommit={(v) => controller.run({ op: 'setSize', height: toUnits(v), lock })} />
        <label className="cad-properties__lock" title={translate('Mantieni le proporzioni quando cambi larghezza o altezza')}>
          <input type="checkbox" checked={lock} onChange={(e) => setLock(e.target.checked)} />
          {translate('Proporzioni')}
        </label>
      </div>
      {single?.kind === 'device' && box && (
        <div className="cad-properties__row">
          <CadNumberField
            label={translateInContext('cad-abbr', 'P')}
            title={translate('Profondità (mm) — dato tecnico, non disegnato in pianta')}
            value={box.depth}
            disabled={!single.caps.has('resize')}
            onCommit={(v) => controller.run({ op: 'setDepth', depth: v })}
          />
        </div>
      )}
      <div className="cad-properties__row">
        {rotatable ? (
          <CadNumberField label="∠" role="cad-rotation" title={translate('Rotazione (gradi, senso orario)')} value={box!.rotation} onCommit={(v) => controller.run({ op: 'setRotation', angle: v })} />
        ) : (
          <RotateBy disabled={!items.some((i) => i.caps.has('rotate'))} onRotate={(angle) => controller.run({ op: 'rotate', angle })} />
        )}
      </div>
      {single?.kind === 'dimension' && <DimensionProperties dimension={single.ref as LayoutDimension} controller={controller} />}
    </div>
  );
}

function RotateBy({ disabled, onRotate }: { disabled: boolean; onRotate(angle: number): void }) {
  return (
    <>
      <CadNumberField label="∠" role="cad-rotate-by" title={translate('Ruota la selezione di… (gradi, senso orario)')} value={0} disabled={disabled} onCommit={onRotate} />
      <span>{translate('° (ruota di)')}</span>
    </>
  );
}
