// One printed floor-plan page: a sheet without title block holding the still plan canvas at its
// printed size. The sheet is ready for the export when the canvas has loaded and painted its
// drawing; a drawing that cannot be loaded fails the export with the canvas's message.
import { useEffect, useRef } from 'react';
import { registerExportPrepare, unregisterExportPrepare } from '../../../print/engine/sheetReady';
import type { SheetGeometry } from '../../../print/sheet/geometry';
import type { PageInfo } from '../../../print/sheet/titleBlockData';
import { PrintSheetView } from '../../../print/views/PrintSheetView';
import type { Bounds, Drawing } from '../drawing/model';
import { PlanPrintCanvas, type PlanPrintCanvasHandle } from './PlanPrintCanvas';
import type { PlanScene } from './printScene';

export const PX_PER_MM = 96 / 25.4;
/** The room the body keeps around the canvas, which makes it the frame's inner drawing rectangle. */
export const BODY_PADDING_MM = 5;

export interface DeviceLayoutPrintSheetProps {
  drawing: Drawing;
  scene: PlanScene;
  deletedEntities: ReadonlySet<number>;
  frame: Bounds | null;
  /** The canvas's printed size. */
  widthMm: number;
  heightMm: number;
  rotation: 0 | 90;
  geometry: SheetGeometry;
  title?: string;
  zoneLabel?: string | null;
  pageInfo?: PageInfo | null;
  /** A plan sheet keeps the title block's room free for the footer band drawn over it. */
  reserveBottomMm?: number;
  textScale?: number;
}

export function DeviceLayoutPrintSheet(props: DeviceLayoutPrintSheetProps) {
  const { drawing, scene, deletedEntities, frame, widthMm, heightMm, rotation, geometry, title, zoneLabel, pageInfo, reserveBottomMm = 0, textScale } = props;
  const holder = useRef<HTMLDivElement>(null);
  const canvas = useRef<PlanPrintCanvasHandle>(null);
  useEffect(() => {
    const element = holder.current;
    if (!element) return;
    registerExportPrepare(element, () => canvas.current?.waitForPrintReady());
    return () => unregisterExportPrepare(element);
  }, []);
  const pad = BODY_PADDING_MM;
  return (
    <PrintSheetView
      geometry={geometry}
      showCartiglio={false}
      title={title}
      zoneLabel={zoneLabel}
      pageInfo={pageInfo}
      reserveBottomMm={reserveBottomMm}
      headingAsText
      bodyPaddingMm={{ top: pad, right: pad, bottom: pad, left: pad }}
      cornerContent={<span />}
    >
      <div ref={holder} data-export-prepare="" data-role="device-layout-print-sheet" style={{ display: 'flex', alignItems: 'center', justifyContent: 'center', width: '100%', height: '100%' }}>
        <PlanPrintCanvas
          ref={canvas}
          drawing={drawing}
          frame={frame}
          widthPx={widthMm * PX_PER_MM}
          heightPx={heightMm * PX_PER_MM}
          rotation={rotation}
          items={scene.items}
          cableRoutes={scene.cableRoutes}
          deletedEntities={deletedEntities}
          textScale={textScale}
        />
      </div>
    </PrintSheetView>
  );
}
