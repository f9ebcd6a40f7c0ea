// The plan editor's controller: the items of the shown drawing, the selection (kept in step with
// the project's selected device), the settings, the clipboard of the page, and the commands that
// turn into transactions.

import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { catalogueId } from '../../../project/ids';
import { normalizeDimension, type LayoutDimension } from '../../../project/catalogue/dimensions';
import { layoutFloorAtPoint } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { gridStepUnits, loadCadSettings, saveCadSettings, type CadSettings } from '../snap/cadSettings';
import { cadItemKey, cadItemsForDrawing, mmPerDrawingUnit, type CadDrawing, type CadItem, type CadSources, type CadTypeSize } from './cadItems';
import { recordGeometries } from './cadGeometryToPatch';
import { geometryBounds, type CadGeometry, type Rect } from './geometry';
import { moveItems } from './operations/moveItems';
import { runOperation, type CadClipboard, type CadOperation } from './runOperation';
import { commitCadTransaction, createCadTransaction, recordStoreUpsert, type ApplyCadTransaction } from './transaction';

export interface CadEditContext extends CadSources {
  drawing: CadDrawing;
  selectedDeviceId: string | null;
  select(deviceId: string | null): void;
  applyCadTransaction: ApplyCadTransaction;
  typeOf(device: Device): CadTypeSize;
}

export interface CadEditController {
  items: CadItem[];
  byKey: Map<string, CadItem>;
  selection: string[];
  selectedItems: CadItem[];
  settings: CadSettings;
  setSettings(change: Partial<CadSettings>): void;
  selectKey(key: string | null, additive: boolean): void;
  /** Selects these items, also one just written whose item the next render draws (a placed rack). */
  selectKeys(keys: string[]): void;
  areaSelect(rect: Rect, mode: 'window' | 'crossing', additive: boolean): void;
  selectAll(): void;
  clear(): void;
  moveFrom(group: ReadonlyArray<CadItem>, dx: number, dy: number, gestureId: string | null): void;
  setGeometry(key: string, geometry: CadGeometry, gestureId: string | null): void;
  createDimension(fields: Omit<LayoutDimension, 'id' | 'drawingId'>): void;
  updateDimension(id: string, change: Partial<LayoutDimension>): void;
  run(operation: CadOperation): void;
  mmPerUnit: number | null;
  step: number;
  hasClipboard: boolean;
}

/** One clipboard per page, kept across drawings. */
export function useCadClipboard() {
  return useState<CadClipboard | null>(null);
}

const inside = (b: Rect, r: Rect) => b.minX >= r.minX && b.maxX <= r.maxX && b.minY >= r.minY && b.maxY <= r.maxY;
const touches = (b: Rect, r: Rect) => b.minX <= r.maxX && r.minX <= b.maxX && b.minY <= r.maxY && r.minY <= b.maxY;

export function useCadEditController(context: CadEditContext, clipboardState: ReturnType<typeof useCadClipboard>): CadEditController {
  const { drawing, devices, racks, zones, floors, routes, junctions, dimensions, typeOf, selectedDeviceId, select, applyCadTransaction } = context;
  const [clipboard, setClipboard] = clipboardState;
  const items = useMemo(
    () => cadItemsForDrawing(drawing, { devices, racks, zones, floors, routes, junctions, dimensions }, typeOf),
    [drawing, devices, racks, zones, floors, routes, junctions, dimensions, typeOf],
  );
  const byKey = useMemo(() => new Map(items.map((i) => [i.key, i])), [items]);
  const [rawSelection, setRawSelection] = useState<string[]>([]);
  const selection = useMemo(() => rawSelection.filter((k) => byKey.has(k)), [rawSelection, byKey]);
  const selectedItems = useMemo(() => selection.map((k) => byKey.get(k)!), [selection, byKey]);
  const [settings, setSettingsState] = useState<CadSettings>(() => loadCadSettings());
  const mmPerUnit = mmPerDrawingUnit(drawing);
  const step = gridStepUnits(settings, mmPerUnit);

  // Latest values for callbacks that outlive a render (drags, keys).
  const live = useRef({ items, byKey, selection, selectedItems, drawing, devices, step, clipboard });
  live.current = { items, byKey, selection, selectedItems, drawing, devices, step, clipboard };

  const setSelection = useCallback(
    (keys: string[]) => {
      setRawSelection(keys);
      const lastDevice = [...keys].reverse().find((k) => k.startsWith('device:'));
      select(lastDevice ? lastDevice.slice('device:'.length) : null);
    },
    [select],
  );

  // The project's selected device leads: another device selected elsewhere becomes the selection.
  useEffect(() => {
    if (selectedDeviceId) {
      const key = cadItemKey('device', selectedDeviceId);
      if (byKey.has(key) && !rawSelection.includes(key)) setRawSelection([key]);
    } else if (rawSelection.some((k) => k.startsWith('device:'))) {
      setRawSelection((keys) => keys.filter((k) => !k.startsWith('device:')));
    }
    // Only a change of the project's selection leads; the local selection follows it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selectedDeviceId, byKey]);

  const setSettings = useCallback((change: Partial<CadSettings>) => setSettingsState((current) => saveCadSettings({ ...current, ...change })), []);

  const geometryContext = () => ({ drawing: live.current.drawing, devices: live.current.devices, floorAt: (p: { x: number; y: number }) => layoutFloorAtPoint(p, live.current.drawing.id)?.id ?? null });

  const moveFrom = useCallback((group: ReadonlyArray<CadItem>, dx: number, dy: number, gestureId: string | null) => {
    const t = createCadTransaction();
    const moved = moveItems(group.map((i) => ({ id: i.key, geometry: i.geometry })), dx, dy);
    const byGroupKey = new Map(group.map((i) => [i.key, i]));
    recordGeometries(t, moved.map((m) => ({ item: byGroupKey.get(m.id)!, geometry: m.geometry })), geometryContext());
    commitCadTransaction(t, applyCadTransaction, live.current.drawing.id, gestureId);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [applyCadTransaction]);

  const setGeometry = useCallback((key: string, geometry: CadGeometry, gestureId: string | null) => {
    const item = live.current.byKey.get(key);
    if (!item) return;
    const t = createCadTransaction();
    recordGeometries(t, [{ item, geometry }], geometryContext());
    commitCadTransaction(t, applyCadTransaction, live.current.drawing.id, gestureId);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [applyCadTransaction]);

  const createDimension = useCallback((fields: Omit<LayoutDimension, 'id' | 'drawingId'>) => {
    const record = normalizeDimension({ ...fields, id: catalogueId('dim'), drawingId: live.current.drawing.id });
    if (!record) return;
    const t = createCadTransaction();
    recordStoreUpsert(t, 'dimension', record);
    if (commitCadTransaction(t, applyCadTransaction, record.drawingId!, null)) setSelection([cadItemKey('dimension', record.id)]);
  }, [applyCadTransaction, setSelection]);

  const updateDimension = useCallback((id: string, change: Partial<LayoutDimension>) => {
    const current = dimensions.find((d) => d.id === id);
    const record = current ? normalizeDimension({ ...current, ...change, id }) : null;
    if (!record || JSON.stringify(record) === JSON.stringify(current)) return;
    const t = createCadTransaction();
    recordStoreUpsert(t, 'dimension', record);
    commitCadTransaction(t, applyCadTransaction, live.current.drawing.id, null);
  }, [applyCadTransaction, dimensions]);

  const run = useCallback((operation: CadOperation) => {
    const { items: all, selectedItems: selected, step: gridStep, clipboard: clip } = live.current;
    const result = runOperation(operation, { ...geometryContext(), items: all, selected, gridStep, clipboard: clip });
    if (!result) return;
    if (result.clipboard) {
      setClipboard(result.clipboard);
      return;
    }
    const newIds = commitCadTransaction(result.transaction, applyCadTransaction, live.current.drawing.id, null);
    if (result.clearSelection) setSelection([]);
    else if (newIds && (result.newStoreKeys.length > 0 || result.copiesMade > 0)) setSelection([...result.newStoreKeys, ...newIds.map((id) => cadItemKey('device', id))]);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [applyCadTransaction, setSelection, setClipboard]);

  return {
    items,
    byKey,
    selection,
    selectedItems,
    settings,
    setSettings,
    selectKey: (key, additive) => {
      const current = live.current.selection;
      if (additive) {
        if (key) setSelection(current.includes(key) ? current.filter((k) => k !== key) : [...current, key]);
        return;
      }
      setSelection(key && live.current.byKey.has(key) ? [key] : []);
    },
    selectKeys: setSelection,
    areaSelect: (rect, mode, additive) => {
      const found = live.current.items.filter((i) => (mode === 'window' ? inside : touches)(geometryBounds(i.geometry), rect)).map((i) => i.key);
      setSelection(additive ? [...new Set([...live.current.selection, ...found])] : found);
    },
    selectAll: () => setSelection(live.current.items.map((i) => i.key)),
    clear: () => setSelection([]),
    moveFrom,
    setGeometry,
    createDimension,
    updateDimension,
    run,
    mmPerUnit,
    step,
    hasClipboard: clipboard !== null,
  };
}
