// The System Schematic view of the workspace: the sidebar with the zones, the canvas with its
// rails and print areas, and the properties panel of what is selected.
import { useState } from 'react';
import { useRacks, useVlans, useZones } from '../../project/catalogue/stores';
import { zoneRows } from '../../project/zones';
import { NoticeToast, useTransientNotice } from '../notices/TransientNotice';
import { cableTypeToggles, droppedZonesNotice, openSavedView } from './presentation/applySavedView';
import type { SavedView } from './presentation/savedViews';
import { usePresentation } from './presentation/usePresentation';
import { ViewToolsBody } from './presentation/ViewToolsBody';
import type { Viewport } from './viewport';
import { PropertiesPanel } from '../CableList/properties/PropertiesPanel';
import { TABLET_LAYOUT_QUERY, useMediaQuery, usePhoneLayout } from '../useMediaQuery';
import { ResponsivePanel } from '../ResponsivePanel';
import { useGoTo } from '../GoTo/GoToProvider';
import { translate } from '../../i18n';
import { useProjectListing } from '../../project/store';
import { DeviceProperties } from './properties/DeviceProperties';
import { LibraryItemPanel } from '../TypeEditor/LibraryItemPanel';
import { PrintAreaBanners } from './printAreas/PrintAreaBanners';
import { AreaViewOutline, PendingAreaRect, PrintAreaOverlay } from './printAreas/PrintAreaOverlay';
import { PrintAreaTool } from './printAreas/PrintAreaTool';
import type { AreaRect } from './printAreas/printAreaRules';
import { usePrintAreas } from './printAreas/usePrintAreas';
import { SchematicCanvas, type CanvasFrame } from './SchematicCanvas';
import { Sidebar } from './sidebar/Sidebar';

const renderDevice = (device: Parameters<typeof DeviceProperties>[0]['device']) => <DeviceProperties key={device.id} device={device} />;

export function SchematicView({ projectId }: { projectId: string }) {
  const isPhone = usePhoneLayout();
  // Phones and tablets keep the library and the properties in panels that open over the canvas.
  const compact = useMediaQuery(TABLET_LAYOUT_QUERY) || isPhone;
  const project = useProjectListing();
  const goTo = useGoTo()?.goTo;
  const selection = project.selection;
  const selectedObject = selection && (selection.kind === 'device' || selection.kind === 'connection') ? selection : null;
  const areas = usePrintAreas();
  const [live, setLive] = useState<{ id: string; rect: AreaRect } | null>(null);
  const viewed = areas.viewId ? project.captureWindows.find((a) => a.id === areas.viewId) : undefined;
  const presentation = usePresentation();
  const zones = useZones();
  const racks = useRacks();
  const vlans = useVlans();
  const notice = useTransientNotice();
  const [viewportRequest, setViewportRequest] = useState<{ viewport: Viewport; seq: number } | null>(null);

  const openView = (view: SavedView) => {
    const zoneKeys = new Set(zoneRows(project.devices, zones).flatMap((row) => [row.key, row.name]));
    const opened = openSavedView(view, zoneKeys, new Set(racks.map((r) => r.id)), new Set(vlans.map((v) => v.id)));
    if (opened.zoneFilter) project.setZoneFilter(opened.zoneFilter);
    for (const type of cableTypeToggles(project.hiddenCableTypes, opened.hiddenCableTypes)) project.toggleCableTypeVisibility(type);
    presentation.setDimmedCategories(opened.dimmedCategories);
    presentation.setFilters(opened.filters);
    presentation.setLayers(opened.layers);
    setViewportRequest((r) => ({ viewport: opened.viewport, seq: (r?.seq ?? 0) + 1 }));
    if (opened.droppedZones > 0) notice.show(droppedZonesNotice(opened.droppedZones));
  };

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

  const properties = <PropertiesPanel renderDevice={renderDevice} renderLibraryItem={(typeId) => <LibraryItemPanel key={typeId} typeId={typeId} projectId={projectId} />} />;

  return (
    <div className="schematic-view" data-role="schematic-view">
      {compact ? (
        <ResponsivePanel label={translate('Libreria e zone')} side="left" className="schematic-view__panel">
          <Sidebar />
        </ResponsivePanel>
      ) : (
        <Sidebar />
      )}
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
        viewportRequest={viewportRequest}
        dimmedCategories={presentation.dimmedCategories}
        attenuatedDeviceIds={presentation.attenuated}
        layers={presentation.layers}
        filtersActive={presentation.active}
        onShowAll={presentation.showAll}
        onRailPopoverOpen={() => areas.setPanelOpen(false)}
        viewPanel={(frame) => (
          <ViewToolsBody
            presentation={presentation}
            projectId={projectId}
            categoriesInView={frame.categoriesInView}
            visibleDevices={frame.visibleDevices}
            viewport={frame.viewport}
            onOpenView={openView}
          />
        )}
      />
      <NoticeToast message={notice.message} tone={notice.tone} />
      {isPhone && selectedObject && goTo && (
        <button type="button" className="schematic-view__card-link" data-role="open-field-card" onClick={() => goTo({ screen: selectedObject.kind as 'device' | 'connection', id: selectedObject.id })}>
          {translate('Scheda ›')}
        </button>
      )}
      {compact ? (
        <ResponsivePanel label={translate('Proprietà')} side="right" className="schematic-view__panel" openSignal={selection ? `${selection.kind}:${selection.id}` : null}>
          {properties}
        </ResponsivePanel>
      ) : (
        properties
      )}
    </div>
  );
}
