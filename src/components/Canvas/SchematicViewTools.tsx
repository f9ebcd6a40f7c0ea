// The view tools over the canvas. On larger layouts the view rail: the zoom (its popover zooms out,
// in and frames the selection), fit, the text sizes, the view panel, spreading overlaps, re-routing
// and the print areas, with one of its popovers open at a time, rendered into the rail host at the
// bottom of the command rail (nothing while no command rail offers one). On phones a compact stack: zoom
// out, the percentage, zoom in, fit, frame the selection and the view panel opened in place.
import { Eye, LayoutGrid, Maximize, RefreshCw, Type } from 'lucide-react';
import { memo, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { sourceText, translate } from '../../i18n';
import { SchematicTextSizes } from '../Typography/SchematicTextSizes';
import { ActiveFilters, ViewToolsPanel } from './presentation/ViewToolsPanel';
import { Popover } from './rail/Popover';
import { useRailHost } from './rail/railHost';
import { setRenderQuality, useRenderQuality, type RenderQuality } from './renderQuality';

const QUALITY_CHOICES: ReadonlyArray<{ quality: RenderQuality; label: string; hint: string }> = [
  { quality: 'auto', label: sourceText('Automatica'), hint: sourceText('Riduce i dettagli illeggibili (numeri porta, didascalie) quando lo zoom è lontano') },
  { quality: 'full', label: sourceText('Completa'), hint: sourceText('Sempre tutti i dettagli, a qualsiasi zoom') },
  { quality: 'performance', label: sourceText('Prestazioni'), hint: sourceText('Semplifica prima i dettagli decorativi; nomi, codici e cavi restano sempre visibili') },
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

type RailPanel = 'zoom' | 'text' | 'view';

function RailPopoverButton({
  id,
  open,
  onToggle,
  title,
  active,
  badge,
  children,
  panelTitle,
  panel,
}: {
  id: RailPanel;
  open: RailPanel | null;
  onToggle: (panel: RailPanel | null) => void;
  title: string;
  active?: boolean;
  badge?: string;
  children: ReactNode;
  /** The popover's accessible name; its content brings its own heading. */
  panelTitle: string;
  panel: () => ReactNode;
}) {
  const [anchor, setAnchor] = useState<HTMLButtonElement | null>(null);
  const isOpen = open === id;
  return (
    <>
      <button
        ref={setAnchor}
        type="button"
        className={`view-tools__button rail-button--badged${isOpen || active ? ' is-active' : ''}`}
        title={title}
        aria-label={title}
        aria-expanded={isOpen}
        data-rail-panel={id}
        onClick={() => onToggle(isOpen ? null : id)}
      >
        {children}
        {badge && <span className="rail-button__badge">{badge}</span>}
      </button>
      {isOpen && (
        <Popover anchor={anchor} onClose={() => onToggle(null)} className="view-tools__popover" label={panelTitle}>
          {panel()}
        </Popover>
      )}
    </>
  );
}

function ToolButton({ title, onClick, disabled, children }: { title: string; onClick?: () => void; disabled?: boolean; children: ReactNode }) {
  return (
    <button type="button" className="view-tools__button" title={title} aria-label={title} disabled={disabled} onClick={onClick}>
      {children}
    </button>
  );
}

export interface SchematicViewToolsProps {
  /** The phone layout's compact stack instead of the view rail. */
  compact?: boolean;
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
  /** Called when one of the rail's popovers opens: the print-area panel gives way. */
  onPopoverOpen?: () => void;
  /** The view's sections of the "Vista" panel (categories, filters, layers, saved views). */
  viewPanel?: ReactNode;
  filtersActive?: boolean;
  onShowAll?: () => void;
}

/** What the view panel holds, in the rail's popover and in the phone's panel alike. */
function ViewPanelSections(props: SchematicViewToolsProps) {
  return (
    <>
      <RenderQualitySection />
      {props.viewPanel}
      {props.minimapOffered && <MinimapCheckbox hidden={props.minimapHidden} onChange={props.onMinimapHidden} />}
    </>
  );
}

function ZoomPanel(props: SchematicViewToolsProps) {
  return (
    <div className="view-tools__choices view-tools__zoom" data-role="zoom-panel">
      <button type="button" className="button button--small" title={translate('Riduci')} aria-label={translate('Riduci')} onClick={props.onZoomOut}>
        −
      </button>
      <span className="view-tools__percent" data-role="zoom-percent">
        {props.percent}%
      </span>
      <button type="button" className="button button--small" title={translate('Ingrandisci')} aria-label={translate('Ingrandisci')} onClick={props.onZoomIn}>
        +
      </button>
      <button type="button" className="button button--small" title={translate('Inquadra la selezione')} aria-label={translate('Inquadra la selezione')} disabled={!props.onFrameSelection} onClick={props.onFrameSelection ?? undefined}>
        ◎
      </button>
    </div>
  );
}

const FIT_LABEL = sourceText('Adatta — inquadra i dispositivi e i cavi del progetto');

function SchematicViewRail(props: SchematicViewToolsProps) {
  const host = useRailHost();
  const [open, setOpen] = useState<RailPanel | null>(null);
  const toggle = (panel: RailPanel | null) => {
    setOpen(panel);
    if (panel) props.onPopoverOpen?.();
  };
  if (!host) return null;
  return createPortal(
    <div className="view-tools" data-role="view-tools">
      <div className="command-rail__divider" />
      <RailPopoverButton
        id="zoom"
        open={open}
        onToggle={toggle}
        title={translate('Zoom {0}% — ingrandisci, riduci', [props.percent])}
        panelTitle={translate('Zoom')}
        panel={() => (
          <>
            <div className="popover__title">{translate('Zoom')}</div>
            <ZoomPanel {...props} />
          </>
        )}
      >
        <span className="view-tools__percent" data-role="zoom-button-percent">
          {props.percent}%
        </span>
      </RailPopoverButton>
      <ToolButton title={translate(FIT_LABEL)} onClick={props.onFit}>
        <Maximize size={16} aria-hidden />
      </ToolButton>
      <RailPopoverButton
        id="text"
        open={open}
        onToggle={toggle}
        title={translate('Dimensione testi (etichette dispositivi, codici cavo)')}
        active={props.textScalesChanged}
        panelTitle={translate('Dimensione testi')}
        panel={() => <SchematicTextSizes />}
      >
        <Type size={16} aria-hidden />
      </RailPopoverButton>
      <RailPopoverButton
        id="view"
        open={open}
        onToggle={toggle}
        title={translate('Vista: qualità, filtri, livelli, viste salvate, navigatore')}
        badge={props.filtersActive ? '!' : undefined}
        panelTitle={translate('Vista')}
        panel={() => (
          <>
            <div className="popover__title">{translate('Vista')}</div>
            {props.filtersActive && <ActiveFilters onShowAll={props.onShowAll} />}
            <ViewPanelSections {...props} />
          </>
        )}
      >
        <Eye size={16} aria-hidden />
      </RailPopoverButton>
      <ToolButton title={translate('Distribuisci sovrapposti — sposta i dispositivi sovrapposti in una griglia leggibile, senza toccare quelli già distanziati')} onClick={props.onSpreadOverlaps}>
        <LayoutGrid size={16} aria-hidden />
      </ToolButton>
      <ToolButton title={translate('Ricalcola tutti i percorsi automatici (i cavi bloccati restano invariati)')} onClick={props.onRecomputeRoutes}>
        <RefreshCw size={16} aria-hidden />
      </ToolButton>
      {props.printAreas}
    </div>,
    host,
  );
}

function PhoneViewTools(props: SchematicViewToolsProps) {
  return (
    <div className="view-tools view-tools--compact" data-role="view-tools">
      <ToolButton title={translate('Riduci')} onClick={props.onZoomOut}>
        −
      </ToolButton>
      <span className="view-tools__percent" data-role="zoom-percent">
        {props.percent}%
      </span>
      <ToolButton title={translate('Ingrandisci')} onClick={props.onZoomIn}>
        +
      </ToolButton>
      <ToolButton title={translate(FIT_LABEL)} onClick={props.onFit}>
        <Maximize size={16} aria-hidden />
      </ToolButton>
      <ToolButton title={translate('Inquadra la selezione')} disabled={!props.onFrameSelection} onClick={props.onFrameSelection ?? undefined}>
        ◎
      </ToolButton>
      <ViewToolsPanel filtersActive={!!props.filtersActive} onShowAll={props.onShowAll}>
        <ViewPanelSections {...props} />
      </ViewToolsPanel>
    </div>
  );
}

/** Rendered only when its props change: the canvas renders on every move of a drag, the tools need not. */
export const SchematicViewTools = memo(function SchematicViewTools(props: SchematicViewToolsProps) {
  return props.compact ? <PhoneViewTools {...props} /> : <SchematicViewRail {...props} />;
});
