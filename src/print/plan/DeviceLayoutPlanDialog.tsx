// The multi-sheet PDF dialog of the floor plans: how to divide the drawings into sheets, on which
// paper, the minimum scale of calibrated drawings, and a preview planned again on every change.
import { useState } from 'react';
import { translate } from '../../i18n';
import { ScheduleDialog } from '../../components/CableList/ScheduleDialog';
import { useDeviceLayoutPrintPages } from '../../components/DeviceLayout/print/useDeviceLayoutPrintPages';
import { useProject } from '../../project/store';
import { DEFAULT_LAYOUT_PLAN_SETTINGS, layoutPrintScales, type DeviceLayoutPlanSettings } from '../deviceLayout/planDeviceLayoutSheets';
import { sheetScaleText } from '../schematic/planSheetPdf';
import { LAYOUT_PLAN_MODES } from './planModes';
import { planPageCount, planPageCountText } from './planSummary';
import { PlanSheetPreview } from './PlanSheetPreview';
import { orientationShort, PlanCoverIndexCheck, PlanDialogActions, PlanModeButtons, PlanOverviewField, PlanPaperFields, PlanSheetList } from './planDialogParts';
import './planDialog.css';

const INITIAL: DeviceLayoutPlanSettings = { ...DEFAULT_LAYOUT_PLAN_SETTINGS, orientation: 'landscape' };

export function DeviceLayoutPlanDialog({ onExport, onClose }: { onExport: (settings: DeviceLayoutPlanSettings) => void; onClose: () => void }) {
  const { titleBlock } = useProject();
  const [settings, setSettings] = useState<DeviceLayoutPlanSettings>(INITIAL);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const change = (patch: Partial<DeviceLayoutPlanSettings>) => setSettings((current) => ({ ...current, ...patch }));
  const { plan } = useDeviceLayoutPrintPages({ plan: settings });
  const sheets = plan?.sheets ?? [];
  const count = sheets.length > 0 ? planPageCount({ sheets }, settings.coverIndex, titleBlock) : null;
  const selected = sheets.find((s) => s.id === selectedId) ?? sheets[0] ?? null;
  const onePage = settings.mode === 'onePage';

  return (
    <ScheduleDialog title={translate('Esporta PDF multi-foglio — {0}', ['Device Layout'])} onClose={onClose} wide role="plan-dialog">
      <div className="plan-dialog">
        <div className="plan-dialog__settings">
          <PlanModeButtons modes={LAYOUT_PLAN_MODES} mode={settings.mode} onChange={(mode) => change({ mode })} />
          <PlanPaperFields paper={settings.paper} orientation={settings.orientation} onPaper={(paper) => change({ paper })} onOrientation={(orientation) => change({ orientation })} />
          {!onePage && (
            <label className="plan-dialog__field">
              {translate('Scala minima (disegni calibrati)')}
              <select data-role="plan-min-scale" value={String(settings.maxDenominator)} onChange={(e) => change({ maxDenominator: Number(e.target.value) })}>
                {layoutPrintScales.map((n) => (
                  <option key={n} value={String(n)}>
                    {`1:${n}`}
                  </option>
                ))}
              </select>
            </label>
          )}
          {!onePage && (
            <PlanOverviewField overview={settings.overview} onChange={(overview) => change({ overview })} />
          )}
          <PlanCoverIndexCheck checked={settings.coverIndex} onChange={(coverIndex) => change({ coverIndex })} />
        </div>

        <div className="plan-dialog__preview">
          {count && <p data-role="plan-page-count">{planPageCountText(count)}</p>}
          {(plan?.warnings ?? []).map((warning, i) => (
            <p key={`${warning.code}-${warning.regionKey}-${i}`} className="plan-dialog__warning" data-role="plan-warning">
              {`⚠ ${warning.message}`}
            </p>
          ))}
          {selected && <PlanSheetPreview sheet={selected} />}
          <PlanSheetList sheets={sheets} selected={selected} onSelect={setSelectedId} describe={(sheet) => `${sheet.title} · ${sheetScaleText(sheet)} · ${sheet.paper} ${orientationShort(sheet.orientation)}`} />
        </div>
      </div>
      <PlanDialogActions sheetCount={sheets.length} disabled={sheets.length === 0} onClose={onClose} onExport={() => onExport(settings)} />
    </ScheduleDialog>
  );
}
