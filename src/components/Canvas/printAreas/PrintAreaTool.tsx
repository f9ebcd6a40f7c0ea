// The view rail's print-area button (badge: number of areas) and the panel it opens, which stays
// open on outside clicks so areas can be moved on the canvas while it is shown.
import * as Popover from '@radix-ui/react-popover';
import { Frame } from 'lucide-react';
import { translate } from '../../../i18n';
import { useProject } from '../../../project/store';
import { PrintAreasPanel } from './PrintAreasPanel';
import type { AreaRect } from './printAreaRules';
import type { PrintAreasState } from './usePrintAreas';
import './printAreas.css';

export function PrintAreaTool({ areas, visibleRect }: { areas: PrintAreasState; visibleRect: () => AreaRect }) {
  const project = useProject();
  const count = project.captureWindows.length;
  const label = translate('Aree di stampa — rettangoli con nome da esportare come fogli PDF');
  const highlighted = areas.panelOpen || areas.drawing || areas.selectedId !== null;
  return (
    <Popover.Root open={areas.panelOpen} onOpenChange={areas.setPanelOpen} modal={false}>
      <Popover.Trigger asChild>
        <button type="button" className={`view-tools__button rail-button--badged${highlighted ? ' is-active' : ''}`} title={label} aria-label={label}>
          <Frame size={16} aria-hidden />
          {count > 0 && <span className="rail-button__badge">{count}</span>}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="menu popover"
          side="left"
          align="end"
          sideOffset={6}
          collisionPadding={8}
          onInteractOutside={(event) => event.preventDefault()}
          onOpenAutoFocus={(event) => event.preventDefault()}
        >
          <div className="popover__title">{translate('Aree di stampa')}</div>
          <PrintAreasPanel areas={areas} visibleRect={visibleRect} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
