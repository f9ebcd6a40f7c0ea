// Sizes and colours of one view's texts, written to the title block as the user edits; and the
// button that opens them from a view's toolbar or rail.
import * as Popover from '@radix-ui/react-popover';
import { useMemo, useState, type KeyboardEvent } from 'react';
import { translate } from '../../i18n';
import { useProjectListing } from '../../project/store';
import {
  normalizeTypographySize,
  resetViewTypography,
  resolveViewTypography,
  setTypographyRole,
  VIEW_TYPOGRAPHY,
  type ResolvedRole,
  type TypographyRole,
  type TypographyViewId,
} from './viewTypography';

/** The resolved typography of the open project's title block for one view. */
export function useViewTypography(view: TypographyViewId): Record<string, ResolvedRole> {
  const { titleBlock } = useProjectListing();
  return useMemo(() => resolveViewTypography(titleBlock, view), [titleBlock, view]);
}

const AUTO_SWATCH = '#64748b';

function SizeField({ role, size, disabled, onWrite }: { role: TypographyRole; size: number; disabled: boolean; onWrite: (value: string | number) => void }) {
  const [typed, setTyped] = useState<string | null>(null);
  const commit = () => {
    if (typed !== null && typed.trim() !== '') onWrite(typed);
    setTyped(null);
  };
  return (
    <input
      className="typography__size"
      type="text"
      inputMode="decimal"
      aria-label={role.label}
      role="spinbutton"
      aria-valuemin={role.min}
      aria-valuemax={role.max}
      aria-valuenow={size}
      data-step={0.5}
      disabled={disabled}
      value={typed ?? String(size)}
      onChange={(event) => {
        const text = event.target.value;
        setTyped(text);
        // A number within the limits is written at once; anything else waits for blur or Enter.
        const n = Number(text.replace(',', '.'));
        if (text.trim() !== '' && Number.isFinite(n) && n >= role.min && n <= role.max) onWrite(n);
      }}
      onBlur={commit}
      onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
        if (event.key === 'Enter') commit();
      }}
    />
  );
}

export function TypographyPanel({ view }: { view: TypographyViewId }) {
  const { titleBlock, setTitleBlock, canEdit } = useProjectListing();
  const resolved = useMemo(() => resolveViewTypography(titleBlock, view), [titleBlock, view]);
  const write = (typography: unknown) => setTitleBlock({ typography });
  const allDefault = Object.values(resolved).every((r) => r.isDefault);
  return (
    <div className="typography" data-role="typography-panel" data-view={view}>
      {VIEW_TYPOGRAPHY[view].roles.map((role) => {
        const current = resolved[role.key];
        const patch = (change: { size?: unknown; color?: unknown }) => write(setTypographyRole(titleBlock.typography, view, role.key, change));
        return (
          <div className="typography__row" key={role.key} data-role-key={role.key}>
            <span className="typography__label" title={role.hint ?? undefined}>
              {role.label}
            </span>
            <button
              type="button"
              className="button button--small"
              title={translate('Ripristina {0} ({1}px, colore automatico)', [role.label.toLowerCase(), role.defaultSize])}
              disabled={current.isDefault || !canEdit}
              onClick={() => patch({ size: null, color: null })}
            >
              ↺
            </button>
            <SizeField role={role} size={current.size} disabled={!canEdit} onWrite={(value) => normalizeTypographySize(value, role) !== null && patch({ size: value })} />
            <span className="typography__unit">px</span>
            <input type="color" className="typography__color" aria-label={translate('Colore')} disabled={!canEdit} value={current.color ?? AUTO_SWATCH} onChange={(event) => patch({ color: event.target.value })} />
            {current.color === null ? (
              <span className="typography__auto" title={translate('Colore automatico: segue il tema a schermo e resta leggibile in stampa')}>
                Auto
              </span>
            ) : (
              <button type="button" className="button button--small" disabled={!canEdit} onClick={() => patch({ color: null })}>
                Auto
              </button>
            )}
          </div>
        );
      })}
      <p className="typography__note">{translate('Vale per la vista, la stampa e il PDF.')}</p>
      <button type="button" className="button button--small" disabled={allDefault || !canEdit} onClick={() => write(resetViewTypography(titleBlock.typography, view))}>
        {translate('Ripristina tutto')}
      </button>
    </div>
  );
}

export function TypographyButton({ view, variant }: { view: TypographyViewId; variant: 'toolbar' | 'rail' }) {
  const [open, setOpen] = useState(false);
  const resolved = useViewTypography(view);
  const changed = Object.values(resolved).some((r) => !r.isDefault);
  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          className={`button button--small typography-button${open || changed ? ' is-active' : ''}`}
          title={translate('Testi — dimensione e colore ({0})', [VIEW_TYPOGRAPHY[view].label])}
          aria-pressed={open || changed}
        >
          Aa
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="menu popover" side={variant === 'rail' ? 'left' : 'bottom'} align={variant === 'rail' ? 'start' : 'end'} sideOffset={6} collisionPadding={8}>
          <TypographyPanel view={view} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
