// The canvas-side state of print areas: the panel, the rectangle waiting for a name, drawing mode,
// the selected area, and the area view that shows only an area's chosen devices.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { captureWindowDeviceIds } from '../../../project/captureWindows';
import { useProjectListing } from '../../../project/store';
import type { PrintAreaView } from '../viewModel';
import { addChosen, keepsDrawnRect, type AreaRect } from './printAreaRules';

export interface PrintAreasState {
  panelOpen: boolean;
  setPanelOpen: (open: boolean) => void;
  pending: AreaRect | null;
  setPending: (rect: AreaRect | null) => void;
  drawing: boolean;
  setDrawing: (drawing: boolean) => void;
  onDrawn: (rect: AreaRect | null) => void;
  selectedId: string | null;
  setSelectedId: (id: string | null) => void;
  viewId: string | null;
  toggleView: (id: string) => void;
  /** What the canvas shows while an area view is on. */
  printAreaView: PrintAreaView | null;
  addToView: (ids: string[]) => void;
  /** An area removed: it is neither selected nor viewed any more. */
  forget: (id: string) => void;
  /** Set by the view when the canvas should frame a rectangle. */
  frameRequest: { rect: AreaRect; seq: number } | null;
}

export function usePrintAreas(): PrintAreasState {
  const project = useProjectListing();
  const [panelOpen, setPanelOpen] = useState(false);
  const [pending, setPending] = useState<AreaRect | null>(null);
  const [drawing, setDrawing] = useState(false);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [viewId, setViewId] = useState<string | null>(null);
  const [frameRequest, setFrameRequest] = useState<{ rect: AreaRect; seq: number } | null>(null);
  const areas = project.captureWindows;
  const viewed = viewId ? areas.find((a) => a.id === viewId) : undefined;
  const chosen = viewed ? captureWindowDeviceIds(viewed) : null;

  // A change of the zone filter ends the area view; so does the area losing its chosen devices.
  const filter = project.zoneFilter;
  const shownFilter = useRef(filter);
  useEffect(() => {
    if (shownFilter.current === filter) return;
    shownFilter.current = filter;
    setViewId(null);
  }, [filter]);
  useEffect(() => {
    if (viewId && (!viewed || !chosen)) setViewId(null);
  }, [viewId, viewed, chosen]);

  const onDrawn = useCallback((rect: AreaRect | null) => {
    setDrawing(false);
    if (!keepsDrawnRect(rect)) return;
    setPending(rect);
    setPanelOpen(true);
  }, []);

  const toggleView = useCallback(
    (id: string) => {
      if (viewId === id) {
        setViewId(null);
        return;
      }
      const area = areas.find((a) => a.id === id);
      if (!area || !captureWindowDeviceIds(area)) return;
      setViewId(id);
      setFrameRequest((r) => ({ rect: { x: area.x, y: area.y, width: area.width, height: area.height }, seq: (r?.seq ?? 0) + 1 }));
    },
    [viewId, areas],
  );

  const addToView = useCallback(
    (ids: string[]) => {
      if (viewed) project.updateCaptureWindow(viewed.id, { deviceIds: addChosen(viewed, ids) });
    },
    [viewed, project],
  );

  const forget = useCallback((id: string) => {
    setSelectedId((s) => (s === id ? null : s));
    setViewId((v) => (v === id ? null : v));
  }, []);

  const chosenKey = chosen ? chosen.join('\u0000') : null;
  const printAreaView = useMemo<PrintAreaView | null>(() => (chosenKey === null ? null : { deviceIds: chosenKey === '' ? [] : chosenKey.split('\u0000') }), [chosenKey]);

  return { panelOpen, setPanelOpen, pending, setPending, drawing, setDrawing, onDrawn, selectedId, setSelectedId, viewId, toggleView, printAreaView, addToView, forget, frameRequest };
}
