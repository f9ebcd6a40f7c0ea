// The view tools over the canvas: zoom out, the percentage, zoom in, fit, frame the selection,
// the text sizes and the view panel with the screen quality and the navigator.
import * as Popover from '@radix-ui/react-popover';
import { Crosshair, Eye, LayoutGrid, Maximize, Minus, Plus, RefreshCw, Type } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { translate } from '../../i18n';
import { SchematicTextSizes } from '../Typography/SchematicTextSizes';
import { setRenderQuality, useRenderQuality, type RenderQuality } from './renderQuality';

const QUALITY_CHOICES: ReadonlyArray<{ quality: RenderQuality; label: string; hint: string }> = [
  { quality: 'auto', label: 'Automatica', hint: 'Riduce i dettagli illeggibili (numeri porta, didascalie) quando lo zoom è lontano' },
  { quality: 'full', label: 'Completa', hint: 'Sempre tutti i dettagli, a qualsiasi zoom' },
  { quality: 'performance', label: 'Prestazioni', hint: 'Semplifica prima i dettagli decorativi; nomi, codici e cavi restano sempre visibili' },
];

/** "Qualità schermo": the page-wide screen quality; print and PDF always draw full detail. */
export function RenderQualitySection() {
  const quality = useRenderQuality();
  return (
    <section className="view-tools__section" data-role="render-quality">
      <h3 className="view-tools__heading">{translate('Qualità schermo')}</h3>
      <div className="view-tools__choices" role="group" aria-label={translate('Qualità schermo')}>
        {QUALITY_CHOICES.map((choice) => (
          <button
            key={choice.quality}
            type="button"
            className={`button button--small${quality === choice.quality ? ' is-active' : ''}`}
            aria-pressed={quality === choice.quality}
            title={translate(choice.hint)}
            onClick={() => setRenderQuality(choice.quality)}
          >
            {translate(choice.label)}
          </button>
        ))}
      </div>
      <p className="view-tools__note">{translate('Solo a schermo: stampa ed export PDF usano sempre il dettaglio completo.')}</p>
    </section>
  );
}

/** "Navigatore (mini-mappa)", offered only where the navigator fits. */
export function MinimapCheckbox({ hidden, onChange }: { hidden: boolean; onChange: (hidden: boolean) => void }) {
  return (
    <label className="view-tools__check">
      <input type="checkbox" checked={!hidden} onChange={(event) => onChange(!event.target.checked)} />
      {translate('Navigatore (mini-mappa)')}
    </label>
  );
}

type OpenPanel = 'text' | 'view' | null;

function ToolPopover({ id, open, setOpen, title, icon, active, badge, children }: { id: Exclude<OpenPanel, null>; open: OpenPanel; setOpen: (panel: OpenPanel) => void; title: string; icon: ReactNode; active?: boolean; badge?: string; children: ReactNode }) {
  return (
    <Popover.Root open={open === id} onOpenChange={(next) => setOpen(next ? id : null)}>
      <Popover.Trigger asChild>
        <button type="button" className={`view-tools__button rail-button--badged${open === id || active ? ' is-active' : ''}`} title={title} aria-label={title}>
          {icon}
          {badge && <span className="rail-button__badge">{badge}</span>}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="menu popover view-tools__popover" side="left" align="start" sideOffset={6} collisionPadding={8}>
          {children}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

function ToolButton({ title, onClick, children }: { title: string; onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" className="view-tools__button" title={title} aria-label={title} onClick={onClick}>
      {children}
    </button>
  );
}

export interface SchematicViewToolsProps {
  percent: number;
  onZoomOut: () => void;
  onZoomIn: () => void;
  onFit: () => void;
  onFrameSelection: (() => void) | null;
  textScalesChanged: boolean;
  minimapOffered: boolean;
  minimapHidden: boolean;
  onMinimapHidden: (hidden: boolean) => void;
  onSpreadOverlaps: () => void;
  onRecomputeRoutes: () => void;
  /** The print-area button with its panel, when the view offers print areas. */
  printAreas?: ReactNode;
  /** The view's sections of the "Vista" panel (categories, filters, layers, saved views). */
  viewPanel?: ReactNode;
  filtersActive?: boolean;
}

export function SchematicViewTools(props: SchematicViewToolsProps) {
  const [open, setOpen] = useState<OpenPanel>(null);
  return (
    <div className="view-tools" data-role="view-tools">
      <button type="button" className="view-tools__button" title={translate('Riduci')} aria-label={translate('Riduci')} onClick={props.onZoomOut}>
        <Minus size={16} aria-hidden />
      </button>
      <span className="view-tools__percent" data-role="zoom-percent" title={translate('Zoom {0}% — ingrandisci, riduci', [props.percent])}>
        {props.percent}%
      </span>
      <button type="button" className="view-tools__button" title={translate('Ingrandisci')} aria-label={translate('Ingrandisci')} onClick={props.onZoomIn}>
        <Plus size={16} aria-hidden />
      </button>
      <button type="button" className="view-tools__button" title={translate('Adatta — inquadra i dispositivi e i cavi del progetto')} aria-label={translate('Adatta — inquadra i dispositivi e i cavi del progetto')} onClick={props.onFit}>
        <Maximize size={16} aria-hidden />
      </button>
      <button
        type="button"
        className="view-tools__button"
        title={translate('Inquadra la selezione')}
        aria-label={translate('Inquadra la selezione')}
        disabled={!props.onFrameSelection}
        onClick={props.onFrameSelection ?? undefined}
      >
        <Crosshair size={16} aria-hidden />
      </button>
      <ToolPopover id="text" open={open} setOpen={setOpen} title={translate('Dimensione testi (etichette dispositivi, codici cavo)')} icon={<Type size={16} aria-hidden />} active={props.textScalesChanged}>
        <SchematicTextSizes />
      </ToolPopover>
      <ToolPopover id="view" open={open} setOpen={setOpen} title={translate('Vista: qualità, filtri, livelli, viste salvate, navigatore')} icon={<Eye size={16} aria-hidden />} badge={props.filtersActive ? '!' : undefined}>
        <div className="popover__title">{translate('Vista')}</div>
        <RenderQualitySection />
        {props.viewPanel}
        {props.minimapOffered && <MinimapCheckbox hidden={props.minimapHidden} onChange={props.onMinimapHidden} />}
      </ToolPopover>
      <ToolButton title={translate('Distribuisci sovrapposti — sposta i dispositivi sovrapposti in una griglia leggibile, senza toccare quelli già distanziati')} onClick={props.onSpreadOverlaps}>
        <LayoutGrid size={16} aria-hidden />
      </ToolButton>
      <ToolButton title={translate('Ricalcola tutti i percorsi automatici (i cavi bloccati restano invariati)')} onClick={props.onRecomputeRoutes}>
        <RefreshCw size={16} aria-hidden />
      </ToolButton>
      {props.printAreas}
    </div>
  );
}
