// The plan tools for crop, calibration, measure, rotation, opacity and the manual rescale. Their
// drafts belong to one drawing and one choice of a tool: choosing a tool, even the active one, or
// another drawing drops them.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { calibrateDrawing, setDrawingCrop } from '../../../project/catalogue/stores';
import type { Bounds, DrawingUnit, Point } from '../drawing/model';
import { AppearanceSection } from './AppearanceSection';
import { calibrationToSave, clickPair, cropRectangle, EMPTY_PAIR, formatMeasure, type PointPair } from './drawingDrafts';
import { CalibrationSection, CropSection, MeasureSection } from './DrawingToolSections';
import { DrawingToolsOverlay } from './DrawingToolsOverlay';
import { ManualRescaleForm } from './ManualRescaleForm';
import type { PlanTool, PlanToolContext, PlanToolGroup } from './planTool';

interface Drafts {
  cropStart: Point | null;
  crop: Bounds | null;
  calibration: PointPair;
  measure: PointPair;
  pointer: Point | null;
  distance: string;
  unit: DrawingUnit;
}

const EMPTY_DRAFTS: Drafts = { cropStart: null, crop: null, calibration: EMPTY_PAIR, measure: EMPTY_PAIR, pointer: null, distance: '', unit: 'm' };
const OWN_TOOLS: ReadonlySet<PlanTool> = new Set<PlanTool>(['crop', 'calibrate', 'measure']);

export function useDrawingTools(context: PlanToolContext): PlanToolGroup {
  const { drawing, tool, toolChoice } = context;
  const [drafts, setDrafts] = useState<Drafts>(EMPTY_DRAFTS);
  // Dropped in the render that sees the new tool, choice or drawing, so no stale draft is ever drawn.
  const owner = `${drawing.id}\n${tool}\n${toolChoice}`;
  const [draftOwner, setDraftOwner] = useState(owner);
  if (draftOwner !== owner) {
    setDraftOwner(owner);
    setDrafts(EMPTY_DRAFTS);
  }
  const current = draftOwner === owner ? drafts : EMPTY_DRAFTS;
  const change = (patch: Partial<Drafts>) => setDrafts((d) => ({ ...d, ...patch }));

  const calibrated = drawing.scale !== null && drawing.scale !== undefined && Number.isFinite(drawing.scale) && drawing.scale > 0;
  const mine = OWN_TOOLS.has(tool);
  const takesPresses = mine && (tool !== 'measure' || calibrated);
  const calibration = calibrationToSave(current.calibration, current.distance, current.unit);

  const press = (p: Point) => {
    if (tool === 'crop') change({ cropStart: p, crop: null });
    else if (tool === 'calibrate') setDrafts((d) => ({ ...d, calibration: clickPair(d.calibration, p), pointer: p }));
    else if (tool === 'measure') setDrafts((d) => ({ ...d, measure: clickPair(d.measure, p), pointer: p }));
  };
  const drag = (p: Point) => {
    if (tool === 'crop') setDrafts((d) => (d.cropStart ? { ...d, crop: cropRectangle(d.cropStart, p, drawing.width, drawing.height) } : d));
    else change({ pointer: p });
  };
  const release = (p: Point) => {
    if (tool === 'crop') setDrafts((d) => (d.cropStart ? { ...d, cropStart: null, crop: cropRectangle(d.cropStart, p, drawing.width, drawing.height) } : d));
  };

  const activeTool =
    tool === 'crop' ? (
      <CropSection
        draft={current.crop}
        hasCrop={!!drawing.crop}
        onConfirm={() => {
          if (!current.crop) return;
          setDrawingCrop(drawing.id, current.crop);
          change({ crop: null, cropStart: null });
        }}
        onCancel={() => change({ crop: null, cropStart: null })}
        onRemove={() => setDrawingCrop(drawing.id, null)}
      />
    ) : tool === 'calibrate' ? (
      <CalibrationSection
        draft={current.calibration}
        distance={current.distance}
        unit={current.unit}
        canSave={calibration !== null}
        onDistance={(distance) => change({ distance })}
        onUnit={(unit) => change({ unit })}
        onSave={() => {
          if (!calibration) return;
          calibrateDrawing(drawing.id, calibration);
          change({ calibration: EMPTY_PAIR, distance: '', pointer: null });
        }}
        onCancel={() => change({ calibration: EMPTY_PAIR, distance: '', pointer: null })}
      />
    ) : tool === 'measure' ? (
      <MeasureSection draft={current.measure} calibrated={calibrated} format={(length) => formatMeasure(length, drawing.scale!, drawing.units)} onClear={() => change({ measure: EMPTY_PAIR, pointer: null })} />
    ) : undefined;

  return {
    rail: [
      { id: 'crop', group: 'drawing', order: 0, symbol: '⬚', title: translate('Ritaglia — seleziona l’area utile del disegno') },
      { id: 'calibrate', group: 'drawing', order: 1, symbol: '📏', title: translate('Calibra — imposta la scala reale del disegno') },
      { id: 'measure', group: 'drawing', order: 2, symbol: '↔', title: translate('Misura — misura una distanza reale') },
    ],
    sections: {
      drawing: <ManualRescaleForm drawing={drawing} />,
      appearance: <AppearanceSection drawing={drawing} />,
      activeTool,
    },
    overlay: (view) => (
      <DrawingToolsOverlay
        width={drawing.width}
        height={drawing.height}
        scale={view.scale}
        active={takesPresses}
        crop={tool === 'crop' ? current.crop : null}
        calibration={tool === 'calibrate' ? current.calibration : null}
        measure={tool === 'measure' ? current.measure : null}
        pointer={current.pointer}
        onPress={press}
        onDrag={drag}
        onRelease={release}
        onHover={(p) => {
          // Only a line that follows the pointer needs it.
          const pair = tool === 'calibrate' ? current.calibration : tool === 'measure' ? current.measure : null;
          if (pair?.a && !pair.b) change({ pointer: p });
        }}
      />
    ),
    hint:
      tool === 'crop'
        ? translate('· Trascina per selezionare l’area')
        : tool === 'calibrate'
          ? translate('· Clicca due punti a distanza nota')
          : tool === 'measure'
            ? translate('· Clicca due punti da misurare')
            : undefined,
  };
}
