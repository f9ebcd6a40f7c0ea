// The generic search-and-command palette. Groups are recomputed from a deferred copy of the
// query, so typing never waits for the search.
import { useDeferredValue, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { translate } from '../../i18n';
import type { PaletteAction, PaletteGroup, PaletteItem } from './paletteTypes';
import './CommandPalette.css';

interface Props {
  open: boolean;
  onClose: () => void;
  getGroups: (query: string) => PaletteGroup[];
  placeholder?: string;
  footer?: ReactNode;
}

export function CommandPalette({ open, onClose, getGroups, placeholder, footer }: Props) {
  if (!open) return null;
  return <OpenPalette onClose={onClose} getGroups={getGroups} placeholder={placeholder} footer={footer} />;
}

function OpenPalette({ onClose, getGroups, placeholder, footer }: Omit<Props, 'open'>) {
  const [query, setQuery] = useState('');
  const deferredQuery = useDeferredValue(query).trim();
  const groups = useMemo(() => getGroups(deferredQuery), [getGroups, deferredQuery]);
  const items = useMemo(() => groups.flatMap((g) => g.items), [groups]);
  // The active row belongs to the query it was chosen for; a new query starts at the top.
  const [active, setActive] = useState({ index: 0, query: deferredQuery });
  const activeIndex = active.query === deferredQuery ? Math.min(active.index, Math.max(0, items.length - 1)) : 0;
  const input = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);

  useEffect(() => input.current?.focus(), []);
  useEffect(() => {
    list.current?.querySelector('[data-active="true"]')?.scrollIntoView?.({ block: 'nearest' });
  }, [activeIndex, deferredQuery]);

  const run = (action: PaletteAction) => {
    if (action.keepOpen) {
      action.run();
      input.current?.focus();
      return;
    }
    onClose();
    action.run();
  };

  const onKeyDown = (event: React.KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onClose();
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      setActive({ index: Math.min(activeIndex + 1, items.length - 1), query: deferredQuery });
    } else if (event.key === 'ArrowUp') {
      event.preventDefault();
      setActive({ index: Math.max(activeIndex - 1, 0), query: deferredQuery });
    } else if (event.key === 'Enter' && event.target === input.current) {
      const action = items[activeIndex]?.actions[0];
      if (action) {
        event.preventDefault();
        run(action);
      }
    }
  };

  let position = -1;
  return (
    <div className="palette-overlay" data-role="command-palette" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="palette" role="dialog" aria-modal="true" aria-label={translate('Cerca e comandi')} onKeyDown={onKeyDown}>
        <div className="palette__search">
          <input
            ref={input}
            type="search"
            aria-label={translate('Cerca')}
            placeholder={placeholder ?? translate('Cerca…')}
            value={query}
            onChange={(e) => setQuery(e.target.value)}
          />
          <button type="button" className="palette__esc" onClick={onClose}>
            Esc
          </button>
        </div>
        <div className="palette__results" ref={list}>
          {groups.length === 0 && (
            <p className="palette__empty">{deferredQuery ? translate('Nessun risultato per “{0}”.', [deferredQuery]) : translate('Scrivi per cercare.')}</p>
          )}
          {groups.map((group) => (
            <section key={group.key} data-group={group.key} className="palette__group">
              <h3>
                {group.label}
                {group.note && <span className="palette__note"> {group.note}</span>}
              </h3>
              {group.items.map((item) => {
                position += 1;
                const index = position;
                return (
                  <PaletteRow
                    key={item.key}
                    item={item}
                    active={index === activeIndex}
                    onHover={() => setActive({ index, query: deferredQuery })}
                    run={run}
                  />
                );
              })}
            </section>
          ))}
        </div>
        <footer className="palette__footer">
          <span>{translate('↑↓ scegli')}</span>
          <span>{translate('↵ apri')}</span>
          <span>{translate('Esc chiudi')}</span>
          {footer}
        </footer>
      </div>
    </div>
  );
}

function PaletteRow({ item, active, onHover, run }: { item: PaletteItem; active: boolean; onHover: () => void; run: (a: PaletteAction) => void }) {
  const [first, ...more] = item.actions;
  return (
    <div className="palette__row" data-result={item.key} data-active={active ? 'true' : 'false'} onMouseMove={onHover}>
      <button type="button" className="palette__main" disabled={!first} onClick={() => first && run(first)}>
        <span className={item.missing ? 'palette__title palette__title--missing' : 'palette__title'}>{item.title}</span>
        <span className="palette__subtitle">{item.missing ? translate('Non più presente') : item.subtitle}</span>
      </button>
      {item.badge && <span className="palette__badge">{item.badge}</span>}
      <span className="palette__more">
        {more.map((action) => (
          <button key={action.label} type="button" className="button" onClick={() => run(action)}>
            {action.label}
          </button>
        ))}
      </span>
      {active && first && <span className="palette__hint">{`↵ ${first.label}`}</span>}
      {item.favorite && (
        <button
          type="button"
          className="palette__star"
          aria-pressed={item.favorite.on}
          aria-label={item.favorite.on ? translate('Rimuovi dai preferiti') : translate('Aggiungi ai preferiti')}
          title={item.favorite.on ? translate('Rimuovi dai preferiti') : translate('Aggiungi ai preferiti')}
          onClick={item.favorite.toggle}
        >
          {item.favorite.on ? '★' : '☆'}
        </button>
      )}
    </div>
  );
}
