// The multi-sheet PDF dialog of the Rack Layout: paper and orientation only, since every rack prints
// whole on a sheet of its own; the preview lists the sheets as they will be written.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { ScheduleDialog } from '../../components/CableList/ScheduleDialog';
import { useRacks } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { planRackSheets } from '../rack/rackPages';
import type { RackPlan } from '../rack/rackPrint';
import { PlanSheetPreview } from './PlanSheetPreview';
import { orientationShort, PlanDialogActions, PlanPaperFields, PlanSheetList } from './planDialogParts';
import './planDialog.css';

type RackPlanSettings = Required<RackPlan>;

/** "3 pagine — 1 foglio": with more than one rack a cover and one index page go in front. */
export function rackPlanPageCountText(sheets: number): string {
  const withCoverIndex = sheets > 1;
  const pages = sheets + (withCoverIndex ? 2 : 0);
  const text = `${translatePlural(pages, '{n} pagina', '{n} pagine')} — ${translatePlural(sheets, '{n} foglio', '{n} fogli')}`;
  return withCoverIndex ? `${text} ${translate('+ copertina e indice')}` : text;
}

export function RackPlanDialog({ onExport, onClose }: { onExport: (plan: RackPlanSettings) => void; onClose: () => void }) {
  const project = useProject();
  const racks = useRacks();
  const [settings, setSettings] = useState<RackPlanSettings>({ paper: 'A3', orientation: 'auto' });
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const { devices, connections, titleBlock } = project;
  const accessories = project.rackAccessories;
  const sheets = useMemo(
    () => planRackSheets({ racks, devices, accessories, connections, titleBlock, plan: settings }),
    [racks, devices, accessories, connections, titleBlock, settings],
  );
  const selected = sheets.find((s) => s.id === selectedId) ?? sheets[0] ?? null;

  return (
    <ScheduleDialog title={translate('Esporta PDF multi-foglio — {0}', ['Rack Layout'])} onClose={onClose} wide role="plan-dialog">
      <div className="plan-dialog">
        <div className="plan-dialog__settings">
          <PlanPaperFields paper={settings.paper} orientation={settings.orientation} onPaper={(paper) => setSettings((s) => ({ ...s, paper }))} onOrientation={(orientation) => setSettings((s) => ({ ...s, orientation }))} />
          <p className="plan-dialog__note">{translate('Un rack per foglio, mai tagliato; vista CAD in scala standard.')}</p>
        </div>

        <div className="plan-dialog__preview">
          {sheets.length > 0 && <p data-role="plan-page-count">{rackPlanPageCountText(sheets.length)}</p>}
          {selected && <PlanSheetPreview sheet={{ id: selected.id, geometry: selected.geometry, drawingRect: selected.geometry.drawingArea }} />}
          <PlanSheetList sheets={sheets} selected={selected} onSelect={setSelectedId} describe={(sheet) => `${sheet.title} · ${translate('CAD {0}', [sheet.scaleLabel])} · ${sheet.paper} ${orientationShort(sheet.orientation)}`} />
        </div>
      </div>
      <PlanDialogActions sheetCount={sheets.length} disabled={sheets.length === 0} onClose={onClose} onExport={() => onExport(settings)} />
    </ScheduleDialog>
  );
}
