// The signal legend in the canvas's bottom corner: every signal type in use, each a button that
// hides or shows all cables of that type. Collapsed or open is shared by every canvas of the page.
import { memo, useSyncExternalStore } from 'react';
import { translate } from '../../../i18n';
import type { PortTypeMap } from '../../../library/portTypes';
import { useProjectListing } from '../../../project/store';
import { isPhoneLayout } from '../../useMediaQuery';

const HIDDEN_SWATCH = '#475569';

let collapsed: boolean | null = null;
const listeners = new Set<() => void>();
const isCollapsed = () => {
  if (collapsed === null) collapsed = isPhoneLayout();
  return collapsed;
};
const setCollapsed = (value: boolean) => {
  collapsed = value;
  listeners.forEach((l) => l());
};
const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => listeners.delete(listener);
};

export const Legend = memo(function Legend({ types, portTypes }: { types: readonly string[]; portTypes: PortTypeMap }) {
  const project = useProjectListing();
  const closed = useSyncExternalStore(subscribe, isCollapsed, () => false);
  if (types.length === 0) return null;
  if (closed) {
    return (
      <button type="button" className="schematic-legend schematic-legend--closed button button--small" data-canvas-overlay title={translate('Espandi legenda')} onClick={() => setCollapsed(false)}>
        {translate('Legenda ▸')}
      </button>
    );
  }
  return (
    <div className="schematic-legend" data-canvas-overlay data-role="legend">
      <div className="schematic-legend__title">
        <strong>{translate('Legenda segnali')}</strong>
        <button type="button" className="button button--small button--icon" title={translate('Riduci legenda')} aria-label={translate('Riduci legenda')} onClick={() => setCollapsed(true)}>
          ▾
        </button>
      </div>
      {types.map((id) => {
        const type = portTypes.get(id);
        const hidden = project.hiddenCableTypes.includes(id);
        return (
          <button
            key={id}
            type="button"
            className="schematic-legend__row"
            data-type={id}
            aria-pressed={!hidden}
            title={hidden ? translate('Mostra i cavi di questo tipo') : translate('Nascondi i cavi di questo tipo')}
            onClick={() => project.toggleCableTypeVisibility(id)}
          >
            <span className="schematic-legend__swatch" style={{ background: hidden ? HIDDEN_SWATCH : type.color }} aria-hidden />
            <span style={{ textDecoration: hidden ? 'line-through' : undefined }}>{type.label}</span>
            {type.connector && <span className="muted">· {type.connector}</span>}
          </button>
        );
      })}
    </div>
  );
});
