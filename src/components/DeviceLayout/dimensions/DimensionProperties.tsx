// The properties of one selected dimension in the properties box; each change is one edit.

import { useEffect, useState } from 'react';
import { translate } from '../../../i18n';
import { dimensionLabel, type LayoutDimension } from '../../../project/catalogue/dimensions';
import { CadNumberField } from '../cad/CadNumberField';
import type { CadEditController } from '../cad/useCadEditController';

export function DimensionProperties({ dimension, controller }: { dimension: LayoutDimension; controller: CadEditController }) {
  const { mmPerUnit } = controller;
  const update = (change: Partial<LayoutDimension>) => controller.updateDimension(dimension.id, change);
  const [text, setText] = useState(dimension.text ?? '');
  useEffect(() => setText(dimension.text ?? ''), [dimension.text]);
  const commitText = () => update({ text: text.trim() === '' ? null : text });
  return (
    <div className="cad-properties__dimension" data-role="dimension-properties">
      <div data-role="dimension-label">{dimensionLabel(dimension, mmPerUnit)}</div>
      <div className="cad-properties__row">
        <select title={translate('Tipo di quota')} value={dimension.kind} onChange={(e) => update({ kind: e.target.value as LayoutDimension['kind'] })}>
          <option value="aligned">{translate('Allineata')}</option>
          <option value="horizontal">{translate('Orizzontale')}</option>
          <option value="vertical">{translate('Verticale')}</option>
        </select>
        <select title={translate('Unità della quota')} value={dimension.unit} onChange={(e) => update({ unit: e.target.value as LayoutDimension['unit'] })}>
          {(['mm', 'cm', 'm'] as const).map((u) => (
            <option key={u} value={u}>
              {u}
            </option>
          ))}
        </select>
        <select title={translate('Decimali della quota')} value={dimension.precision} onChange={(e) => update({ precision: Number(e.target.value) })}>
          {[0, 1, 2, 3].map((p) => (
            <option key={p} value={p}>
              {translate('{0} dec.', [p])}
            </option>
          ))}
        </select>
      </div>
      <CadNumberField
        label={translate('Distanza della linea di quota ({0})', [mmPerUnit !== null ? 'mm' : 'u'])}
        value={mmPerUnit !== null ? dimension.offset * mmPerUnit : dimension.offset}
        onCommit={(v) => update({ offset: mmPerUnit !== null ? v / mmPerUnit : v })}
      />
      <input
        type="text"
        data-role="dimension-text"
        title={translate('Testo della quota')}
        placeholder={translate('Testo (vuoto = misura; <> = misura)')}
        value={text}
        onChange={(e) => setText(e.target.value)}
        onBlur={commitText}
        onKeyDown={(e) => e.key === 'Enter' && commitText()}
      />
    </div>
  );
}
