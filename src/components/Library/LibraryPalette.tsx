// The library palette shared by the library page and the library window: search, category and
// maker filters, the cards grouped by category and shown 120 at a time, and the library backup.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type DragEvent, type ReactNode } from 'react';
import { translate } from '../../i18n';
import { useCustomTypes, useLibraryVersion } from '../../library/libraryEntries';
import { usePortTypes } from '../../library/portTypes';
import type { DeviceType } from '../../library/types';
import { useConfirm } from '../confirm/ConfirmProvider';
import { useFileDrop } from '../files/useFileDrop';
import { LibraryBackupBar, type LibraryBackupActions } from './LibraryBackupBar';
import { LibraryCard } from './LibraryCard';
import { createNearViewWatcher, NearViewContext } from './nearView';
import {
  categoryChoices,
  countTypes,
  emptyResultText,
  firstCards,
  makerChoices,
  NO_FILTERS,
  PALETTE_PAGE_SIZE,
  paletteGroups,
  paletteTypes,
  type PaletteFilters,
  type PaletteGroup,
} from './paletteModel';
import './library.css';

/** The sentinel loads the next page this far before it scrolls into view. */
const SENTINEL_MARGIN_PX = 600;
/** Card photos are fetched this far before their card scrolls into view. */
const PHOTO_MARGIN_PX = 200;

export interface LibraryPaletteProps {
  /** The title every card carries. */
  cardTitle?: string;
  onAdd: (type: DeviceType) => void;
  onOpen: (type: DeviceType) => void;
  onDragStart?: (event: DragEvent, typeId: string) => void;
  /**
   * The new-device form, given by the host that can create types; "+ Nuovo dispositivo" shows
   * only with it. The form calls `close` once the type is created or abandoned.
   */
  renderNewDeviceForm?: (close: () => void) => ReactNode;
  backup?: LibraryBackupActions;
}

/** Calls the latest callback through a function whose identity never changes. */
function useStableCallback<A extends unknown[]>(callback: ((...args: A) => void) | undefined): (...args: A) => void {
  const latest = useRef(callback);
  latest.current = callback;
  return useCallback((...args: A) => latest.current?.(...args), []);
}

/** All types of the open library scope, resolved again whenever the library changes. */
function useAllTypes(): DeviceType[] {
  const custom = useCustomTypes();
  useLibraryVersion();
  return paletteTypes(custom);
}

/** How many cards are shown; back to one page whenever the filtered groups change. */
function usePaging(groups: PaletteGroup[]) {
  const [page, setPage] = useState({ groups, count: PALETTE_PAGE_SIZE });
  const count = page.groups === groups ? page.count : PALETTE_PAGE_SIZE;
  if (page.groups !== groups) setPage({ groups, count });
  const showMore = useCallback(() => setPage((current) => ({ groups: current.groups, count: current.count + PALETTE_PAGE_SIZE })), []);
  return { count, showMore };
}

export function LibraryPalette({ cardTitle, onAdd, onOpen, onDragStart, renderNewDeviceForm, backup }: LibraryPaletteProps) {
  const types = useAllTypes();
  const portTypes = usePortTypes();
  const confirm = useConfirm();
  const [filters, setFilters] = useState<PaletteFilters>(NO_FILTERS);
  const [formOpen, setFormOpen] = useState(false);
  const categories = useMemo(() => categoryChoices(types), [types]);
  const makers = useMemo(() => makerChoices(types), [types]);
  const groups = useMemo(() => paletteGroups(types, filters), [types, filters]);
  const total = useMemo(() => countTypes(groups), [groups]);
  const { count, showMore } = usePaging(groups);
  const shown = useMemo(() => firstCards(groups, count), [groups, count]);
  const hidden = Math.max(0, total - count);

  const title = cardTitle ?? translate('Clicca per vederlo nel pannello proprietà, trascina per aggiungere al canvas');
  const add = useStableCallback(onAdd);
  const open = useStableCallback(onOpen);
  const dragStart = useStableCallback(onDragStart);
  const update = (patch: Partial<PaletteFilters>) => setFilters((current) => ({ ...current, ...patch }));

  const listRef = useRef<HTMLDivElement>(null);
  const sentinelRef = useRef<HTMLDivElement>(null);
  const [photoWatcher] = useState(() => createNearViewWatcher(PHOTO_MARGIN_PX));
  useLayoutEffect(() => {
    if (typeof IntersectionObserver === 'undefined') return;
    photoWatcher.connect(listRef.current);
    return () => photoWatcher.disconnect();
  }, [photoWatcher]);
  useEffect(() => {
    const sentinel = sentinelRef.current;
    if (!sentinel || hidden === 0 || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => entries.some((entry) => entry.isIntersecting) && showMore(), {
      root: listRef.current,
      rootMargin: `${SENTINEL_MARGIN_PX}px`,
    });
    observer.observe(sentinel);
    return () => observer.disconnect();
  }, [hidden, count, showMore]);

  const rejectFile = useCallback(() => {
    void confirm(translate('Formato non supportato: per ripristinare la libreria serve un file di backup .json.'), { confirmLabel: translate('OK') });
  }, [confirm]);
  const importBackup = useCallback((file: File) => backup?.importBackup(file), [backup]);
  // A backup dropped anywhere on the palette is imported, as one picked with the button.
  const drop = useFileDrop({ extensions: ['json'], onFile: importBackup, onReject: rejectFile, disabled: !backup });

  return (
    <div className={drop.isOver ? 'library-palette library-palette--drop' : 'library-palette'} data-role="library-palette" {...drop.dropProps}>
      <div className="library-palette__tools">
        <input
          type="search"
          className="library-palette__search"
          placeholder={translate('Cerca dispositivo...')}
          aria-label={translate('Cerca dispositivo...')}
          value={filters.query}
          onChange={(event) => update({ query: event.target.value })}
        />
        <select aria-label={translate('Categoria')} value={filters.category} onChange={(event) => update({ category: event.target.value })}>
          <option value="">{translate('Tutte le categorie')}</option>
          {categories.map((choice) => (
            <option key={choice.id} value={choice.id}>
              {choice.label}
            </option>
          ))}
        </select>
        <select aria-label={translate('Marca')} value={filters.maker} onChange={(event) => update({ maker: event.target.value })}>
          <option value="">{translate('Tutte le marche')}</option>
          {makers.map((maker) => (
            <option key={maker} value={maker}>
              {maker}
            </option>
          ))}
        </select>
        {renderNewDeviceForm && (
          <button type="button" className="button button--small button--secondary" onClick={() => setFormOpen((isOpen) => !isOpen)}>
            {formOpen ? translate('Annulla') : translate('+ Nuovo dispositivo')}
          </button>
        )}
      </div>
      {backup && <LibraryBackupBar backup={backup} />}
      {renderNewDeviceForm && formOpen && <div className="library-palette__form">{renderNewDeviceForm(() => setFormOpen(false))}</div>}
      <NearViewContext.Provider value={photoWatcher}>
        <div className="library-palette__list" ref={listRef} data-role="library-list">
          {shown.length === 0 && <p className="library-palette__empty">{emptyResultText(filters)}</p>}
          {shown.map((group) => (
            <section key={group.category} className="library-palette__group" data-category={group.category}>
              <h3 className="library-palette__group-title">{group.label}</h3>
              <div className="library-palette__cards">
                {/* Keyed by place, a new result updates the cards already drawn; a photo is keyed by its own. */}
                {group.types.map((type, place) => (
                  <LibraryCard key={place} type={type} portTypes={portTypes} title={title} onOpen={open} onAdd={add} onDragStart={dragStart} />
                ))}
              </div>
            </section>
          ))}
          {hidden > 0 && (
            <>
              <button type="button" className="button button--secondary library-palette__more" onClick={showMore}>
                {translate('Mostra altri ({0})', [hidden])}
              </button>
              <div ref={sentinelRef} className="library-palette__sentinel" aria-hidden />
            </>
          )}
        </div>
      </NearViewContext.Provider>
    </div>
  );
}
