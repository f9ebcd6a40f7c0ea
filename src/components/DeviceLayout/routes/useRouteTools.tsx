// The plan tools for cable routes, shared routes, automatic tracing and the cable switches.
import { Cable } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { usePortTypes } from '../../../library/portTypes';
import {
  addDeviceLayoutRoute,
  removeDeviceLayoutRoute,
  renameDeviceLayoutRoute,
  setDeviceLayoutRoutePoints,
  setDeviceLayoutRouteSignalTypes,
  setDeviceLayoutRouteZones,
  useDeviceLayoutFloors,
  useDeviceLayoutJunctions,
  useDeviceLayoutRoutes,
  useDrawings,
  useZones,
  type LayoutRoute,
} from '../../../project/catalogue/stores';
import type { Device, XY } from '../../../project/records';
import { useProject } from '../../../project/store';
import type { CadDrawing } from '../cad/cadItems';
import type { PlanRailTool, PlanToolContext, PlanToolGroup } from '../tools/planTool';
import { drawnCables, shownSharedRoutes, type DrawnCable } from './layoutCables';
import { estimateLayoutCableLength, findMatchingRoute, formatLengthMeters, hasOwnRoute, type EstimateSources } from './layoutLength';
import { layoutObstacles, routeWindow, type WallSource } from './layoutObstacles';
import { RouteLayer } from './RouteLayer';
import { CableRouteToolSection, CableSwitchesSection, draftSavable, emptyDraft, SelectedCableSection, SelectedRouteSection, SharedRoutesSection, type RouteDraft } from './RouteSections';
import { routeLayoutCable } from './routeLayoutCable';

const typeOf = (device: Device) => getEffectiveDeviceTypeCached(device);
const NO_DEVICES_LEFT_OUT: ReadonlySet<string> = new Set();

export function useRouteTools(context: PlanToolContext): PlanToolGroup {
  const { drawing, tool, setTool } = context;
  const project = useProject();
  const portTypes = usePortTypes();
  const drawings = useDrawings();
  const routes = useDeviceLayoutRoutes();
  const floors = useDeviceLayoutFloors();
  const junctions = useDeviceLayoutJunctions();
  const zones = useZones();
  const [switches, setSwitches] = useState({ local: true, betweenZones: true });
  const [selectedRouteId, setSelectedRouteId] = useState<string | null>(null);
  const [draft, setDraft] = useState<RouteDraft | null>(null);

  // Another plan starts without a selected shared route or a draft.
  useEffect(() => {
    setSelectedRouteId(null);
    setDraft(null);
  }, [drawing.id]);

  const cadDrawing: CadDrawing = useMemo(() => ({ id: drawing.id, units: drawing.units, scale: drawing.scale }), [drawing.id, drawing.units, drawing.scale]);
  const devicesById = useMemo(() => new Map(project.devices.map((d) => [d.id, d])), [project.devices]);
  const cables = useMemo(() => drawnCables(project.connections, devicesById, cadDrawing, switches, typeOf), [project.connections, devicesById, cadDrawing, switches]);
  const shownRoutes = useMemo(() => shownSharedRoutes(routes, drawing.id, switches), [routes, drawing.id, switches]);
  const sources: EstimateSources = useMemo(
    () => ({
      drawingsById: new Map(drawings.map((d) => [d.id, { id: d.id, units: typeof d.units === 'string' ? d.units : 'mm', scale: typeof d.scale === 'number' ? d.scale : null }])),
      floorsById: new Map(floors.map((f) => [f.id, f])),
      junctions,
      typeOf: (d) => typeOf(d as Device),
    }),
    [drawings, floors, junctions],
  );

  const selection = project.selection;
  const selectedCable: DrawnCable | null = selection?.kind === 'connection' ? (cables.find((c) => c.cable.id === selection.id) ?? null) : null;
  const selectedRoute = selectedRouteId ? (routes.find((r) => r.id === selectedRouteId && r.drawingId === drawing.id) ?? null) : null;
  const anyShown = switches.local || switches.betweenZones;

  const changeSwitches = (local: boolean, betweenZones: boolean) => {
    setSwitches({ local, betweenZones });
    if (!local && !betweenZones) {
      if (tool === 'route' || tool === 'shared-route') setTool('pan');
      setSelectedRouteId(null);
      setDraft(null);
    }
  };

  const walls = (deleted: ReadonlySet<number> | null): WallSource => ({ entities: context.entities, grid: context.grid, layers: drawing.layers ?? [], deleted });
  const trace = (a: XY, b: XY, leftOut: ReadonlySet<string>, deleted: ReadonlySet<number> | null) =>
    routeLayoutCable(a, b, layoutObstacles(cadDrawing, project.devices, leftOut, walls(deleted), typeOf, routeWindow(a, b)));

  const storeCablePath = (drawn: DrawnCable, path: XY[]) => project.setConnectionLayoutRoute(drawn.cable.id, path);
  const autoTraceCable = (drawn: DrawnCable) => {
    const a = { x: drawn.from.layoutX as number, y: drawn.from.layoutY as number };
    const b = { x: drawn.to.layoutX as number, y: drawn.to.layoutY as number };
    project.setConnectionLayoutRoute(drawn.cable.id, trace(a, b, new Set([drawn.from.id, drawn.to.id]), context.deleted));
  };

  const estimateOf = (drawn: DrawnCable) => {
    const shared = hasOwnRoute(drawn.cable.layoutRoute) ? null : findMatchingRoute(shownRoutes, drawing.id, drawn.from.zone ?? '', drawn.to.zone ?? '', drawn.cable.type);
    const metres = estimateLayoutCableLength(drawn.from, drawn.to, drawn.cable.layoutRoute, shared, drawn.cable.type, sources);
    return { metres, via: shared && shared.points.length >= 2 ? shared.name : null };
  };

  const planClick =
    tool === 'shared-route' && draft
      ? (point: XY) => {
          if (draft.auto && !draft.auto.start) setDraft({ ...draft, auto: { start: point } });
          else if (draft.auto?.start) setDraft({ ...draft, auto: null, points: trace(draft.auto.start, point, NO_DEVICES_LEFT_OUT, null) });
          else setDraft({ ...draft, points: [...draft.points, point] });
        }
      : null;

  const saveDraft = () => {
    if (!draft || !draftSavable(draft)) return;
    const id = addDeviceLayoutRoute({ drawingId: drawing.id, name: draft.name.trim(), points: draft.points, fromZone: draft.fromZone, toZone: draft.toZone, signalTypes: draft.signalTypes });
    setDraft(null);
    setSelectedRouteId(id);
  };
  const changeRoute = (route: LayoutRoute, patch: Partial<Pick<LayoutRoute, 'name' | 'fromZone' | 'toZone' | 'signalTypes'>>) => {
    if (patch.name !== undefined) renameDeviceLayoutRoute(route.id, patch.name);
    if (patch.fromZone !== undefined || patch.toZone !== undefined) setDeviceLayoutRouteZones(route.id, patch.fromZone ?? route.fromZone, patch.toZone ?? route.toZone);
    if (patch.signalTypes !== undefined) setDeviceLayoutRouteSignalTypes(route.id, patch.signalTypes);
  };
  const retrace = (route: LayoutRoute) => {
    const points = route.points;
    if (points.length < 2) return;
    setDeviceLayoutRoutePoints(route.id, trace(points[0], points[points.length - 1], NO_DEVICES_LEFT_OUT, context.deleted));
  };

  if (!drawing.id) return {};

  const rail: PlanRailTool[] = anyShown
    ? [
        { id: 'route', group: 'cables', order: 0, symbol: <Cable size={16} aria-hidden />, title: translate('Percorso cavo — traccia il percorso reale di un cavo selezionato') },
        { id: 'shared-route', group: 'cables', order: 1, symbol: '🛤️', title: translate('Percorsi condivisi — traccia o modifica un percorso condiviso tra due zone') },
      ]
    : [];

  const hint =
    tool === 'route'
      ? translate('· Seleziona un cavo, doppio click per aggiungere/rimuovere un vertice')
      : tool === 'shared-route'
        ? !draft
          ? translate('· Seleziona un percorso condiviso, doppio click per aggiungere/rimuovere un vertice')
          : draft.auto
            ? draft.auto.start
              ? translate('· Clicca il punto di arrivo')
              : translate('· Clicca il punto di partenza')
            : translate('· Clicca per aggiungere punti al percorso')
        : undefined;

  const estimate = selectedCable ? estimateOf(selectedCable) : null;
  const selectionSection = (
    <>
      {selectedCable && estimate && (
        <SelectedCableSection
          code={selectedCable.cable.code ?? ''}
          length={estimate.metres === null ? null : formatLengthMeters(estimate.metres)}
          via={estimate.metres === null ? null : estimate.via}
          hasRoute={hasOwnRoute(selectedCable.cable.layoutRoute)}
          onAutoTrace={() => autoTraceCable(selectedCable)}
          onRemoveRoute={() => project.setConnectionLayoutRoute(selectedCable.cable.id, null)}
        />
      )}
      {selectedRoute && (
        <SelectedRouteSection
          route={selectedRoute}
          zones={zones}
          portTypes={portTypes}
          onChange={(patch) => changeRoute(selectedRoute, patch)}
          onRetrace={() => retrace(selectedRoute)}
          onDelete={() => {
            removeDeviceLayoutRoute(selectedRoute.id);
            setSelectedRouteId(null);
          }}
        />
      )}
      <CableSwitchesSection local={switches.local} betweenZones={switches.betweenZones} onChange={changeSwitches} />
    </>
  );

  const activeTool =
    tool === 'route' ? (
      <CableRouteToolSection cableSelected={!!selectedCable} />
    ) : tool === 'shared-route' ? (
      <SharedRoutesSection
        routes={routes.filter((r) => r.drawingId === drawing.id)}
        selectedRouteId={selectedRouteId}
        draft={draft}
        zones={zones}
        portTypes={portTypes}
        onSelect={setSelectedRouteId}
        onNew={() => setDraft(emptyDraft())}
        onArmAuto={() => draft && setDraft({ ...draft, auto: { start: null } })}
        onDraft={(patch) => draft && setDraft({ ...draft, ...patch })}
        onSave={saveDraft}
        onCancel={() => setDraft(null)}
      />
    ) : undefined;

  return {
    rail,
    hint,
    sections: { selection: selectionSection, activeTool },
    overlay: (view) => (
      <RouteLayer
        scale={view.scale}
        cables={cables}
        selectedCableId={selectedCable?.cable.id ?? null}
        colorOf={(type) => (portTypes.has(type) ? portTypes.get(type).color : '')}
        cablesPickable={tool === 'pan' || tool === 'route'}
        editCable={tool === 'route'}
        onSelectCable={(id) => project.select({ kind: 'connection', id })}
        onCablePath={storeCablePath}
        routes={shownRoutes}
        selectedRouteId={selectedRouteId}
        editRoutes={tool === 'shared-route' && !draft}
        onSelectRoute={setSelectedRouteId}
        onRoutePoints={(route, points) => setDeviceLayoutRoutePoints(route.id, points)}
        draft={tool === 'shared-route' && draft ? (draft.auto?.start ? [draft.auto.start] : draft.points) : null}
        onPlanClick={planClick}
        snap={(p) => (context.snap ? context.snap(p, view.scale) : p)}
      />
    ),
  };
}
