// The multi-sheet PDF dialog of the System Schematic: how to divide it into sheets, on which
// paper, how readable, and a preview that plans again on every change (the page count, warnings,
// the selected sheet with its key plan, the list of sheets) before the PDF is written.
import { useMemo, useState } from 'react';
import { formatLocaleNumber, translate, translatePlural } from '../../i18n';
import { ScheduleDialog } from '../../components/CableList/ScheduleDialog';
import { useProject } from '../../project/store';
import { sheetScaleText } from '../schematic/planSheetPdf';
import { DEFAULT_PLAN_SETTINGS, type SchematicPlanSettings } from '../schematic/schematicPages';
import { estimateSchematicPlan } from '../schematic/schematicPlan';
import { useSchematicInputs } from '../schematic/schematicScopes';
import { effectivePlanSettings, MIN_TEXT_CHOICES_MM, SCHEMATIC_PLAN_MODES } from './planModes';
import { planPageCount, planPageCountText } from './planSummary';
import { PlanSheetPreview } from './PlanSheetPreview';
import { orientationShort, PlanCoverIndexCheck, PlanDialogActions, PlanModeButtons, PlanOverviewField, PlanPaperFields, PlanSheetList } from './planDialogParts';
import './planDialog.css';

export interface ExportPlanDialogProps {
  view: 'schematic';
  onExport: (settings: SchematicPlanSettings) => void;
  onClose: () => void;
}

export function ExportPlanDialog({ onExport, onClose }: ExportPlanDialogProps) {
  const project = useProject();
  const inputs = useSchematicInputs();
  const areas = inputs.captureWindows;
  const [settings, setSettings] = useState<SchematicPlanSettings>(DEFAULT_PLAN_SETTINGS);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const change = (patch: Partial<SchematicPlanSettings>) => setSettings((current) => ({ ...current, ...patch }));

  const effective = useMemo(() => effectivePlanSettings(settings), [settings]);
  const plan = useMemo(() => estimateSchematicPlan(inputs, effective), [inputs, effective]);
  const count = plan.sheets.length > 0 ? planPageCount(plan, settings.coverIndex, inputs.titleBlock) : null;
  const selected = plan.sheets.find((s) => s.id === selectedId) ?? plan.sheets[0] ?? null;

  // Every area stays ticked until one is changed; ticking keeps the project's order.
  const tickedAreas = settings.printAreaIds ?? areas.map((a) => a.id);
  const tickArea = (id: string, on: boolean) => {
    const next = new Set(tickedAreas);
    if (on) next.add(id);
    else next.delete(id);
    change({ printAreaIds: areas.filter((a) => next.has(a.id)).map((a) => a.id) });
  };
  const noAreas = settings.mode === 'printAreas' && (areas.length === 0 || tickedAreas.length === 0);
  const canExport = plan.sheets.length > 0 && !noAreas;
  const monochrome = inputs.titleBlock?.schematicPrintMonochromeDevices === true;

  return (
    <ScheduleDialog title={translate('Esporta PDF multi-foglio — {0}', ['System Schematic'])} onClose={onClose} wide role="plan-dialog">
      <div className="plan-dialog">
        <div className="plan-dialog__settings">
          <PlanModeButtons modes={SCHEMATIC_PLAN_MODES} mode={settings.mode} onChange={(mode) => change({ mode })} />
          <PlanPaperFields paper={settings.paper} orientation={settings.orientation} onPaper={(paper) => change({ paper })} onOrientation={(orientation) => change({ orientation })} />
          {(settings.mode === 'grid' || settings.mode === 'onePage') && (
            <label className="plan-dialog__check">
              <input type="checkbox" checked={settings.useCurrentFilter} onChange={(e) => change({ useCurrentFilter: e.target.checked })} /> {translate('Solo le zone del filtro corrente')}
            </label>
          )}
          {settings.mode === 'printAreas' && (
            <fieldset className="plan-dialog__areas">
              <legend>{translate('Aree di stampa')}</legend>
              {areas.length === 0 ? (
                <p className="plan-dialog__note">{translate('Nessuna area salvata: creale dal pannello 📐 Aree di stampa sul canvas.')}</p>
              ) : (
                areas.map((area) => (
                  <label key={area.id} className="plan-dialog__check">
                    <input type="checkbox" checked={tickedAreas.includes(area.id)} onChange={(e) => tickArea(area.id, e.target.checked)} /> {area.name}
                    {area.paper && <span className="plan-dialog__muted"> {area.paper}</span>}
                    {area.orientation && <span className="plan-dialog__muted"> {orientationShort(area.orientation)}</span>}
                  </label>
                ))
              )}
            </fieldset>
          )}
          {settings.mode !== 'onePage' && (
            <>
              <label className="plan-dialog__check">
                <input type="checkbox" checked={settings.readable} onChange={(e) => change({ readable: e.target.checked })} /> {translate('Mantieni leggibilità')}
              </label>
              <label className="plan-dialog__field">
                {translate('Testo minimo')}
                <select value={String(settings.minTextMm)} disabled={!settings.readable} onChange={(e) => change({ minTextMm: Number(e.target.value) })}>
                  {MIN_TEXT_CHOICES_MM.map((mm) => (
                    <option key={mm} value={String(mm)}>
                      {`${formatLocaleNumber(mm)} mm`}
                    </option>
                  ))}
                </select>
              </label>
              <p className="plan-dialog__note">{translate("Lo schema non ha una scala reale: si garantisce l'altezza minima di codici cavo e nomi dispositivo, aggiungendo fogli invece di rimpicciolire.")}</p>
            </>
          )}
          <label className="plan-dialog__check">
            <input type="checkbox" checked={monochrome} onChange={(e) => project.dispatch({ type: 'SET_TITLE_BLOCK', patch: { schematicPrintMonochromeDevices: e.target.checked } })} />{' '}
            {translate('Dispositivi senza colori (interni bianchi, contorni neri)')}
          </label>
          {settings.mode !== 'onePage' && (
            <PlanOverviewField overview={settings.overview} onChange={(overview) => change({ overview })} />
          )}
          <PlanCoverIndexCheck checked={settings.coverIndex} onChange={(coverIndex) => change({ coverIndex })} />
        </div>

        <div className="plan-dialog__preview">
          {count && <p data-role="plan-page-count">{planPageCountText(count)}</p>}
          {plan.estimated && <p className="plan-dialog__note">{translate("Stima: i percorsi esatti dei cavi vengono calcolati all'esportazione e possono ampliare leggermente l'area.")}</p>}
          {plan.warnings.map((warning, i) => (
            <p key={`${warning.code}-${warning.regionKey}-${i}`} className="plan-dialog__warning" data-role="plan-warning">
              {`⚠ ${warning.message}`}
            </p>
          ))}
          {selected && <PlanSheetPreview sheet={selected} />}
          <PlanSheetList sheets={plan.sheets} selected={selected} onSelect={setSelectedId} describe={(sheet) => `${sheet.title} · ${sheetScaleText(sheet)} · ${sheet.paper} ${orientationShort(sheet.orientation)}`} />
        </div>
      </div>
      <PlanDialogActions sheetCount={plan.sheets.length} disabled={!canExport} onClose={onClose} onExport={() => onExport(effective)} />
    </ScheduleDialog>
  );
}
