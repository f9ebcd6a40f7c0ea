// The state of one port symbol editing session: the layers, the selection, the mirror axis and the
// undo history. Every committed change is written to the port type at once, as its composite shape.
import { useCallback, useRef, useState } from 'react';
import { savePortTypeOverride } from '../../library/portTypes';
import type { PortType } from '../../library/types';
import type { MirrorAxis, ShapeLayer } from '../../typeEditor/portGlyphLayers';
import { startingLayers } from '../../typeEditor/shapeLayerEdits';
import { emptyHistory, pushFieldEdit, pushSnapshot, redoStep, undoStep, type EditHistory } from '../../typeEditor/editHistory';

type ShapeHistory = EditHistory<ReadonlyArray<ShapeLayer>>;

/** How a change enters the history: its own step, a field edit that may join the previous one, or none (already recorded). */
export type StepKind = { kind: 'step' } | { kind: 'field'; key: string } | { kind: 'none' };

export interface PortShapeEditing {
  layers: ReadonlyArray<ShapeLayer>;
  selection: ReadonlyArray<string>;
  axis: MirrorAxis;
  canUndo: boolean;
  canRedo: boolean;
  setAxis(axis: MirrorAxis): void;
  select(ids: ReadonlyArray<string>): void;
  toggleSelected(id: string): void;
  /** Records the present layers as an undo step without changing them (a pointer press). */
  markStep(): void;
  /** Applies and writes a change. */
  commit(next: ReadonlyArray<ShapeLayer>, step: StepKind, selection?: ReadonlyArray<string>): void;
  /** Shows layers while a drag is under way; `commit` writes the result. */
  preview(next: ReadonlyArray<ShapeLayer>): void;
  undo(): void;
  redo(): void;
  current(): ReadonlyArray<ShapeLayer>;
}

export function usePortShapeEditing(type: PortType, now: () => number = Date.now): PortShapeEditing {
  const [layers, setLayers] = useState<ReadonlyArray<ShapeLayer>>(() => startingLayers(type));
  const [selection, setSelection] = useState<ReadonlyArray<string>>([]);
  const [axis, setAxis] = useState<MirrorAxis>('x');
  const [history, setHistory] = useState<ShapeHistory>(emptyHistory);
  // Pointer handlers and key listeners read the latest values between renders.
  const layersRef = useRef(layers);
  const historyRef = useRef(history);
  const typeId = type.id;

  const setHistoryNow = useCallback((next: ShapeHistory) => {
    historyRef.current = next;
    setHistory(next);
  }, []);
  const show = useCallback((next: ReadonlyArray<ShapeLayer>) => {
    layersRef.current = next;
    setLayers(next);
  }, []);
  const write = useCallback(
    (next: ReadonlyArray<ShapeLayer>) => {
      show(next);
      savePortTypeOverride(typeId, { shape: { kind: 'composite', layers: next.map((layer) => ({ ...layer })) } });
    },
    [show, typeId],
  );

  const commit = useCallback(
    (next: ReadonlyArray<ShapeLayer>, step: StepKind, nextSelection?: ReadonlyArray<string>) => {
      const before = layersRef.current;
      if (step.kind === 'step') setHistoryNow(pushSnapshot(historyRef.current, before));
      else if (step.kind === 'field') setHistoryNow(pushFieldEdit(historyRef.current, before, step.key, now()));
      write(next);
      if (nextSelection) setSelection(nextSelection);
    },
    [now, setHistoryNow, write],
  );

  const travel = useCallback(
    (move: typeof undoStep<ReadonlyArray<ShapeLayer>>) => {
      const result = move(historyRef.current, layersRef.current);
      if (!result) return;
      setHistoryNow(result.history);
      write(result.value);
      setSelection([]);
    },
    [setHistoryNow, write],
  );

  return {
    layers,
    selection,
    axis,
    canUndo: history.undo.length > 0,
    canRedo: history.redo.length > 0,
    setAxis,
    select: (ids) => setSelection(ids),
    toggleSelected: (id) => setSelection((ids) => (ids.includes(id) ? ids.filter((other) => other !== id) : [...ids, id])),
    markStep: () => setHistoryNow(pushSnapshot(historyRef.current, layersRef.current)),
    commit,
    preview: show,
    undo: () => travel(undoStep),
    redo: () => travel(redoStep),
    current: () => layersRef.current,
  };
}
