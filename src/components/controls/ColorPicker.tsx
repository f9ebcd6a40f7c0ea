// Zone colours: the palette's swatches apply at once; a custom colour waits for 350 ms of quiet so
// dragging through the platform's colour dialog does not flood the project with edits.
import { useEffect, useRef } from 'react';
import { translate } from '../../i18n';
import { normalizeHexColor, ZONE_COLORS } from '../../utils/colors';

const CUSTOM_COLOUR_DELAY_MS = 350;

interface Props {
  value: string | null | undefined;
  onChange: (colour: string | null) => void;
  compact?: boolean;
}

export function ColorPicker({ value, onChange, compact = false }: Props) {
  const current = normalizeHexColor(value);
  const pending = useRef<{ colour: string; timer: ReturnType<typeof setTimeout> } | null>(null);
  const latestOnChange = useRef(onChange);
  latestOnChange.current = onChange;

  const cancelPending = () => {
    if (pending.current) clearTimeout(pending.current.timer);
    pending.current = null;
  };
  // A change still waiting when the picker closes is applied, not lost.
  useEffect(
    () => () => {
      const waiting = pending.current;
      if (!waiting) return;
      clearTimeout(waiting.timer);
      latestOnChange.current(waiting.colour);
    },
    [],
  );

  const choose = (colour: string | null) => {
    cancelPending();
    onChange(colour);
  };
  // Buttons must not take the focus from the field being edited.
  const keepFocus = (e: React.MouseEvent) => e.preventDefault();

  return (
    <div className={compact ? 'color-picker color-picker--compact' : 'color-picker'}>
      <button type="button" className="color-picker__none" aria-pressed={current === null} aria-label={translate('nessuno')} title={translate('nessuno')} onMouseDown={keepFocus} onClick={() => choose(null)}>
        ×
      </button>
      {ZONE_COLORS.map((colour) => (
        <button
          key={colour}
          type="button"
          className="color-picker__swatch"
          style={{ background: colour }}
          aria-pressed={current === colour}
          aria-label={colour}
          title={colour}
          onMouseDown={keepFocus}
          onClick={() => choose(colour)}
        />
      ))}
      <input
        type="color"
        aria-label={translate('Colore personalizzato')}
        title={translate('Colore personalizzato')}
        defaultValue={current ?? '#38bdf8'}
        onChange={(e) => {
          const colour = normalizeHexColor(e.target.value);
          if (!colour) return;
          cancelPending();
          pending.current = {
            colour,
            timer: setTimeout(() => {
              pending.current = null;
              latestOnChange.current(colour);
            }, CUSTOM_COLOUR_DELAY_MS),
          };
        }}
      />
    </div>
  );
}
