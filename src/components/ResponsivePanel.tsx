// A side panel that is laid out in place on desktop widths, becomes a sliding drawer behind a
// trigger strip on tablets and a bottom sheet on phones.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { translate } from '../i18n';
import { TABLET_LAYOUT_QUERY, useMediaQuery, usePhoneLayout } from './useMediaQuery';
import './ResponsivePanel.css';

interface Props {
  label: string;
  side?: 'left' | 'right';
  className?: string;
  /** A change closes the panel (another object, another view). */
  resetKey?: unknown;
  /** Any new value opens the panel. */
  openSignal?: unknown;
  desktopCollapsible?: boolean;
  children: ReactNode;
}

export function ResponsivePanel({ label, side = 'left', className, resetKey, openSignal, desktopCollapsible = false, children }: Props) {
  const tablet = useMediaQuery(TABLET_LAYOUT_QUERY);
  const phone = usePhoneLayout();
  const [open, setOpen] = useState(false);
  const [collapsed, setCollapsed] = useState(false);
  const trigger = useRef<HTMLButtonElement>(null);
  const firstSignal = useRef(true);

  useEffect(() => setOpen(false), [resetKey]);
  useEffect(() => {
    if (firstSignal.current) {
      firstSignal.current = false;
      return;
    }
    if (openSignal === undefined || openSignal === null) return;
    setOpen(true);
    setCollapsed(false);
  }, [openSignal]);

  const close = () => {
    setOpen(false);
    trigger.current?.focus();
  };

  const mode = phone ? 'phone' : tablet ? 'tablet' : 'desktop';

  // Escape closes an open drawer or sheet in every mode, a phone held sideways included.
  useEffect(() => {
    if (mode === 'desktop' || !open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      close();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [mode, open]);

  const openLabel = translate('Apri {0}', [label]);
  const closeLabel = translate('Chiudi {0}', [label]);
  const classes = ['responsive-panel', `responsive-panel--${side}`, `responsive-panel--${mode}`, className].filter(Boolean).join(' ');

  if (mode === 'desktop' && desktopCollapsible && collapsed) {
    return (
      <aside className={`${classes} responsive-panel--rail`}>
        <button type="button" className="responsive-panel__rail" onClick={() => setCollapsed(false)} aria-label={openLabel} title={openLabel}>
          <span aria-hidden>{side === 'left' ? '▸' : '◂'}</span>
          <span className="responsive-panel__vertical">{openLabel}</span>
        </button>
      </aside>
    );
  }

  return (
    <aside className={classes} data-open={mode === 'desktop' || open ? 'true' : 'false'}>
      {mode !== 'desktop' && (
        <button ref={trigger} type="button" className="responsive-panel__trigger" aria-label={openLabel} aria-expanded={open} onClick={() => setOpen((o) => !o)}>
          <span aria-hidden>{side === 'left' ? '☰' : '☷'}</span>
          <span className="responsive-panel__vertical">{label}</span>
        </button>
      )}
      {/* The backdrop only dims: clicks pass through it to the page, and the panel stays open. */}
      {mode !== 'desktop' && open && <div className="responsive-panel__backdrop" aria-hidden="true" />}
      {(mode === 'desktop' || open) && (
        <div className={mode === 'desktop' ? 'responsive-panel__body' : 'responsive-panel__body phone-lift'} role={mode === 'desktop' ? undefined : 'dialog'} aria-label={label}>
          {mode !== 'desktop' && (
            <button type="button" className="responsive-panel__close" onClick={close}>
              {translate('Chiudi {0} ×', [label])}
            </button>
          )}
          {mode === 'desktop' && desktopCollapsible && (
            <button type="button" className="responsive-panel__collapse" onClick={() => setCollapsed(true)} aria-label={closeLabel} title={closeLabel}>
              {side === 'left' ? '◂' : '▸'}
            </button>
          )}
          {children}
        </div>
      )}
    </aside>
  );
}
