// The view rail's print-area button (badge: number of areas) and the panel it opens, which stays
// open on outside clicks so areas can be moved on the canvas while it is shown.
import { Frame } from 'lucide-react';
import { useState } from 'react';
import { translate } from '../../../i18n';
import { useProjectListing } from '../../../project/store';
import { Popover } from '../rail/Popover';
import { PrintAreasPanel } from './PrintAreasPanel';
import type { AreaRect } from './printAreaRules';
import type { PrintAreasState } from './usePrintAreas';
import './printAreas.css';

export function PrintAreaTool({ areas, visibleRect }: { areas: PrintAreasState; visibleRect: () => AreaRect }) {
  const project = useProjectListing();
  const count = project.captureWindows.length;
  const label = translate('Aree di stampa — rettangoli con nome da esportare come fogli PDF');
  const highlighted = areas.panelOpen || areas.drawing || areas.selectedId !== null;
  const [anchor, setAnchor] = useState<HTMLButtonElement | null>(null);
  return (
    <>
      <button
        ref={setAnchor}
        type="button"
        className={`view-tools__button rail-button--badged${highlighted ? ' is-active' : ''}`}
        title={label}
        aria-label={label}
        aria-expanded={areas.panelOpen}
        onClick={() => areas.setPanelOpen(!areas.panelOpen)}
      >
        <Frame size={16} aria-hidden />
        {count > 0 && <span className="rail-button__badge">{count}</span>}
      </button>
      {areas.panelOpen && (
        <Popover anchor={anchor} onClose={() => areas.setPanelOpen(false)} closeOnOutsidePress={false} className="view-tools__popover" label={translate('Aree di stampa')}>
          <div className="popover__title">{translate('Aree di stampa')}</div>
          <PrintAreasPanel areas={areas} visibleRect={visibleRect} />
        </Popover>
      )}
    </>
  );
}
