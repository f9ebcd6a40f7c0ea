// Clicks and dragged boxes over a plan's entities: texts are found on the page, where they are
// measured; lines and curves by the render worker when there is one, else on the page by the same
// rules. Only the latest question's answer is reported.
import { useMemo, useRef } from 'react';
import type { EntityGrid } from '../drawing/grid';
import type { Bounds, DrawingLayer, VectorEntity } from '../drawing/model';
import {
  layerVisibility,
  nearestEntity,
  selectEntitiesInArea,
  selectTextsInArea,
  textAt,
  textIndexesOf,
  type AreaMode,
  type MeasureText,
} from './entityHits';
import type { GeometryRenderClient } from './renderWorkerClient';

const ENTITY_PICK_PX = 7;
export const AREA_DRAG_PX = 4;

export interface EntityPicker {
  /** A click at a drawing point; the view's scale turns the pixel tolerance into drawing units. */
  pickAt(x: number, y: number, viewScale: number, shift: boolean): void;
  selectArea(box: Bounds, mode: AreaMode, shift: boolean): void;
}

let measureContext: CanvasRenderingContext2D | null | undefined;
const measureText: MeasureText = (value, size) => {
  if (measureContext === undefined) measureContext = typeof document === 'undefined' ? null : document.createElement('canvas').getContext('2d');
  if (!measureContext) return { width: value.length * size * 0.6, ascent: 0, descent: 0 };
  measureContext.font = `${size}px sans-serif`;
  const m = measureContext.measureText(value);
  return { width: m.width, ascent: m.actualBoundingBoxAscent ?? 0, descent: m.actualBoundingBoxDescent ?? 0 };
};

interface Options {
  worker: GeometryRenderClient | null;
  workerReady: boolean;
  entities: readonly VectorEntity[];
  grid: EntityGrid | null;
  deleted: ReadonlySet<number> | undefined;
  layers: readonly DrawingLayer[];
  onClick?: (index: number | null, shift: boolean) => void;
  onArea?: (indexes: number[], shift: boolean) => void;
}

export function useEntityPicker(options: Options): EntityPicker {
  const latest = useRef(options);
  latest.current = options;
  const textIndexes = useMemo(() => textIndexesOf(options.entities), [options.entities]);
  const texts = useRef(textIndexes);
  texts.current = textIndexes;
  const question = useRef(0);

  return useMemo<EntityPicker>(() => {
    const sources = () => {
      const { entities, grid, deleted, layers } = latest.current;
      const visibleLayers = layerVisibility(layers);
      return {
        visibleLayers,
        text: { entities, textIndexes: texts.current, deleted: deleted ?? null, visibleLayers, measure: measureText },
        drawn: { entities, grid, deleted: deleted ?? null, visibleLayers },
      };
    };
    return {
      pickAt(x, y, viewScale, shift) {
        const asked = ++question.current;
        const { worker, workerReady, onClick } = latest.current;
        const { text, drawn, visibleLayers } = sources();
        const tolerance = ENTITY_PICK_PX / viewScale;
        const hitText = textAt(text, x, y);
        if (hitText !== null || !worker) {
          onClick?.(hitText ?? nearestEntity(drawn, x, y, tolerance)?.entityIndex ?? null, shift);
          return;
        }
        if (!workerReady) {
          onClick?.(null, shift);
          return;
        }
        void worker.hitTest(x, y, tolerance, visibleLayers).then((answer) => {
          if (answer && asked === question.current) latest.current.onClick?.(answer.hit ? (answer.entityIndex ?? null) : null, shift);
        });
      },
      selectArea(box, mode, shift) {
        const asked = ++question.current;
        const { worker, workerReady, onArea } = latest.current;
        const { text, drawn, visibleLayers } = sources();
        const selectedTexts = selectTextsInArea(text, box, mode);
        const join = (others: number[]) => [...others, ...selectedTexts].sort((a, b) => a - b);
        if (!worker) {
          onArea?.(join(selectEntitiesInArea(drawn, box, mode)), shift);
          return;
        }
        if (!workerReady) {
          onArea?.(join([]), shift);
          return;
        }
        void worker.areaSelect(box, mode, visibleLayers).then((indexes) => {
          if (indexes && asked === question.current) latest.current.onArea?.(join(indexes), shift);
        });
      },
    };
  }, []);
}
