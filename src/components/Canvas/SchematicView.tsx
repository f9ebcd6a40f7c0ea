// The System Schematic view of the workspace: the sidebar with the zones, the canvas with its
// rails and print areas, and the properties panel that inspects what is selected.
import { useState } from 'react';
import { PropertiesPanel } from '../CableList/inspector/PropertiesPanel';
import { useMediaQuery, PHONE_LAYOUT_QUERY } from '../useMediaQuery';
import { useProject } from '../../project/store';
import { DeviceProperties } from './inspector/DeviceProperties';
import { PrintAreaBanners } from './printAreas/PrintAreaBanners';
import { AreaViewOutline, PendingAreaRect, PrintAreaOverlay } from './printAreas/PrintAreaOverlay';
import { PrintAreaTool } from './printAreas/PrintAreaTool';
import type { AreaRect } from './printAreas/printAreaRules';
import { usePrintAreas } from './printAreas/usePrintAreas';
import { SchematicCanvas, type CanvasFrame } from './SchematicCanvas';
import { Sidebar } from './sidebar/Sidebar';

const renderDevice = (device: Parameters<typeof DeviceProperties>[0]['device']) => <DeviceProperties key={device.id} device={device} />;

export function SchematicView({ projectId }: { projectId: string }) {
  const isPhone = useMediaQuery(PHONE_LAYOUT_QUERY);
  const project = useProject();
  const areas = usePrintAreas();
  const [live, setLive] = useState<{ id: string; rect: AreaRect } | null>(null);
  const viewed = areas.viewId ? project.captureWindows.find((a) => a.id === areas.viewId) : undefined;

  const overlay = (frame: CanvasFrame) => (
    <>
      {areas.panelOpen && !areas.drawing && (
        <PrintAreaOverlay
          areas={project.captureWindows}
          selectedId={areas.selectedId}
          scale={frame.scale}
          toWorld={frame.toWorld}
          onSelect={areas.setSelectedId}
          onChange={(id, patch) => project.updateCaptureWindow(id, patch)}
          live={live}
          setLive={setLive}
        />
      )}
      {areas.pending && <PendingAreaRect rect={areas.pending} scale={frame.scale} />}
      {viewed && !areas.panelOpen && <AreaViewOutline rect={viewed} scale={frame.scale} />}
    </>
  );

  return (
    <div className="schematic-view" data-role="schematic-view">
      {!isPhone && <Sidebar />}
      <SchematicCanvas
        projectKey={projectId}
        printAreaView={areas.printAreaView}
        areaDrawing={areas.drawing}
        onAreaDrawn={areas.onDrawn}
        onAddToPrintArea={areas.addToView}
        worldOverlay={overlay}
        printAreaTool={(frame) => <PrintAreaTool areas={areas} visibleRect={frame.visibleRect} />}
        banners={<PrintAreaBanners areas={areas} />}
        frameRequest={areas.frameRequest}
      />
      {!isPhone && <PropertiesPanel renderDevice={renderDevice} />}
    </div>
  );
}
