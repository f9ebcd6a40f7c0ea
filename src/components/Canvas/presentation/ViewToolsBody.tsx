// The "Vista" panel's own sections: device categories, presentation filters, layers and saved
// views. Screen quality and the navigator are the canvas's and frame these.
import { useMemo, useState } from 'react';
import { sourceText, translate, translatePlural } from '../../../i18n';
import { useRacks, useVlans } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import type { Viewport } from '../viewport';
import { LAYERS } from './layers';
import { activeFacetCount, facetOptions, FACETS, type FacetKey } from './presentationFilters';
import { deleteSavedView, saveView, useSavedViews, type SavedView } from './savedViews';
import type { Presentation } from './usePresentation';

const CATEGORY_LABELS: Readonly<Record<string, string>> = {
  networking: sourceText('Rete'),
  av: sourceText('Audio/Video'),
  'home-automation': sourceText('Home Automation'),
  security: sourceText('Security'),
  communications: sourceText('Comunicazioni'),
  zone: sourceText('Zone / Segnaposto'),
  custom: sourceText('Personalizzati'),
};
export const categoryLabel = (id: string): string => (CATEGORY_LABELS[id] ? translate(CATEGORY_LABELS[id]) : id);

export interface ViewToolsBodyProps {
  presentation: Presentation;
  projectId: string | null;
  categoriesInView: readonly string[];
  visibleDevices: readonly Device[];
  viewport: Viewport;
  onOpenView: (view: SavedView) => void;
}

function toggled(list: readonly string[], value: string): string[] {
  return list.includes(value) ? list.filter((v) => v !== value) : [...list, value];
}

function CategoriesSection({ presentation, categoriesInView }: Pick<ViewToolsBodyProps, 'presentation' | 'categoriesInView'>) {
  const dimmed = presentation.dimmedCategories;
  return (
    <section className="view-tools__section" data-role="view-categories">
      <h3 className="view-tools__heading">{translate('Categorie dispositivo')}</h3>
      {categoriesInView.length === 0 ? (
        <p className="muted">{translate('Nessun dispositivo nella vista.')}</p>
      ) : (
        categoriesInView.map((category) => (
          <label key={category} className="view-tools__check">
            <input type="checkbox" checked={!dimmed.includes(category)} onChange={() => presentation.setDimmedCategories(toggled(dimmed, category))} />
            {categoryLabel(category)}
          </label>
        ))
      )}
      {dimmed.length > 0 && (
        <button type="button" className="button button--small" onClick={() => presentation.setDimmedCategories([])}>
          {translate('Tutte')}
        </button>
      )}
      <p className="view-tools__note">{translate('Le categorie deselezionate restano nel progetto: vengono solo attenuate. I tipi di segnale si filtrano dalla Legenda.')}</p>
    </section>
  );
}

function FiltersSection({ presentation, visibleDevices }: Pick<ViewToolsBodyProps, 'presentation' | 'visibleDevices'>) {
  const racks = useRacks();
  const vlans = useVlans();
  const [openFacet, setOpenFacet] = useState<FacetKey | null>(null);
  const { filters, setFilters, facetValues, attenuated } = presentation;
  const options = useMemo(() => facetOptions(visibleDevices, facetValues, racks, vlans), [visibleDevices, facetValues, racks, vlans]);
  const active = activeFacetCount(filters);
  const faded = attenuated ? visibleDevices.filter((d) => attenuated.has(d.id)).length : 0;
  return (
    <section className="view-tools__section" data-role="view-filters">
      <h3 className="view-tools__heading">
        {translate('Filtri{0}', [active > 0 ? ` (${active})` : ''])}
        {active > 0 && (
          <button type="button" className="button button--small" onClick={() => setFilters({ racks: [], manufacturers: [], commissioning: [], issues: [], vlans: [] })}>
            {translate('Cancella filtri')}
          </button>
        )}
      </h3>
      {active > 0 && (
        <p className="view-tools__note" data-role="filters-summary">
          {translate('{0} di {1} in evidenza · {2}', [
            visibleDevices.length - faded,
            visibleDevices.length,
            translatePlural(faded, '{n} attenuato dal filtro (non eliminato)', '{n} attenuati dal filtro (non eliminati)'),
          ])}
        </p>
      )}
      {FACETS.filter(({ key }) => options[key].length >= 2 || filters[key].length > 0).map(({ key, label }) => (
        <div key={key} className="view-tools__facet">
          <button type="button" className="view-tools__facet-toggle" aria-expanded={openFacet === key} onClick={() => setOpenFacet(openFacet === key ? null : key)}>
            {translate(label)} — {filters[key].length > 0 ? translate('{0} selez.', [filters[key].length]) : translate('tutti')}
          </button>
          {openFacet === key &&
            options[key].map((option) => (
              <label key={option.value} className="view-tools__check">
                <input type="checkbox" checked={filters[key].includes(option.value)} onChange={() => setFilters({ ...filters, [key]: toggled(filters[key], option.value) })} />
                {option.label} <span className="muted">{option.count}</span>
              </label>
            ))}
        </div>
      ))}
      <p className="view-tools__note">{translate('Più valori nella stessa voce: uno qualsiasi. Più voci insieme: tutte. I dispositivi esclusi restano nel progetto, solo attenuati.')}</p>
    </section>
  );
}

function LayersSection({ presentation }: Pick<ViewToolsBodyProps, 'presentation'>) {
  const { layers, setLayers } = presentation;
  return (
    <section className="view-tools__section" data-role="view-layers">
      <h3 className="view-tools__heading">{translate('Livelli')}</h3>
      {LAYERS.map(({ key, label }) => (
        <label key={key} className="view-tools__check">
          <input type="checkbox" checked={layers[key]} onChange={() => setLayers({ ...layers, [key]: !layers[key] })} />
          {translate(label)}
        </label>
      ))}
      {LAYERS.some(({ key }) => !layers[key]) && (
        <button type="button" className="button button--small" onClick={() => setLayers({ cables: true, cableLabels: true, portCaptions: true, portNumbers: true, partNumbers: true })}>
          {translate('Tutti')}
        </button>
      )}
      <p className="view-tools__note">{translate('Solo a schermo: nascondere un livello non modifica il progetto né stampe ed export. I nomi dei dispositivi restano sempre visibili.')}</p>
    </section>
  );
}

function SavedViewsSection({ presentation, projectId, viewport, onOpenView }: Pick<ViewToolsBodyProps, 'presentation' | 'projectId' | 'viewport' | 'onOpenView'>) {
  const project = useProjectListing();
  const views = useSavedViews(projectId).filter((v) => v.view === 'schematic');
  const [name, setName] = useState<string | null>(null);
  if (!projectId) {
    return (
      <section className="view-tools__section" data-role="saved-views">
        <h3 className="view-tools__heading">{translate('Viste salvate')}</h3>
        <p className="muted">{translate('Non disponibili per questo progetto.')}</p>
      </section>
    );
  }
  const save = () => {
    const saved = saveView(projectId, name ?? '', {
      viewport,
      zoneFilter: [...project.zoneFilter],
      hiddenCableTypes: [...project.hiddenCableTypes],
      dimmedCategories: presentation.dimmedCategories,
      filters: presentation.filters,
      layers: presentation.layers,
    });
    if (saved) setName(null);
  };
  return (
    <section className="view-tools__section" data-role="saved-views">
      <h3 className="view-tools__heading">{translate('Viste salvate')}</h3>
      {views.length === 0 ? (
        <p className="muted">{translate('Nessuna vista salvata: inquadra, scegli zone e filtri, poi salvala con un nome.')}</p>
      ) : (
        <ul className="view-tools__views">
          {views.map((view) => (
            <li key={view.id} data-role="saved-view">
              <button type="button" className="button button--small" title={translate('Apri questa vista')} onClick={() => onOpenView(view)}>
                {view.name}
              </button>
              <button type="button" className="button button--small button--icon" title={translate('Elimina vista salvata')} aria-label={translate('Elimina vista salvata')} onClick={() => deleteSavedView(projectId, view.id)}>
                ×
              </button>
            </li>
          ))}
        </ul>
      )}
      {name === null ? (
        <button type="button" className="button button--small" onClick={() => setName('')}>
          {translate('+ Salva vista corrente')}
        </button>
      ) : (
        <div className="view-tools__choices">
          <input
            className="field__input"
            autoFocus
            value={name}
            placeholder={translate('es. Tech Space Overview')}
            onChange={(e) => setName(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') save();
              if (e.key === 'Escape') {
                e.stopPropagation();
                setName(null);
              }
            }}
          />
          <button type="button" className="button button--small button--primary" disabled={name.trim() === ''} onClick={save}>
            {translate('Salva')}
          </button>
        </div>
      )}
      <p className="view-tools__note">{translate('Salvano inquadratura, zone e filtri su questo dispositivo — non duplicano nessun oggetto del progetto.')}</p>
    </section>
  );
}

export function ViewToolsBody(props: ViewToolsBodyProps) {
  return (
    <>
      <CategoriesSection presentation={props.presentation} categoriesInView={props.categoriesInView} />
      <FiltersSection presentation={props.presentation} visibleDevices={props.visibleDevices} />
      <LayersSection presentation={props.presentation} />
      <SavedViewsSection presentation={props.presentation} projectId={props.projectId} viewport={props.viewport} onOpenView={props.onOpenView} />
    </>
  );
}
