// The canvas's source of cable layouts: small schematics are laid out on the page; larger ones in
// a worker that streams provisional routes until the finished layout arrives.
import { useEffect, useMemo, useRef, useState } from 'react';
import { PAGE_CABLE_LIMIT } from './constants';
import { layoutCables } from './layoutJob';
import { createCableLayoutWorker, workersAvailable } from './layoutWorkerFactory';
import { buildLayoutRequest, canvasRequestId, errorMessage, fromWire, type CableLayoutReply } from './protocol';
import { provisionalRoute } from './renders';
import { installedTypeResolver } from './typeResolver';
import type { CableRender, ResolveDeviceType, RoutingCable, RoutingDevice } from './types';

export interface CableLayoutSource<C extends RoutingCable> {
  exact: CableRender<C>[] | null;
  partial: CableRender<C>[];
  pending: { routed: number; total: number } | null;
}

interface WorkerState<C extends RoutingCable> {
  inputs: readonly unknown[];
  partial: CableRender<C>[];
  routed: number;
  exact: CableRender<C>[] | null;
}

const sameInputs = (a: readonly unknown[], b: readonly unknown[]) => a.length === b.length && a.every((v, i) => v === b[i]);

export function useCableLayoutWorker<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice> | null | undefined,
  connections: ReadonlyArray<C>,
  resolveType?: ResolveDeviceType,
): CableLayoutSource<C> {
  const [failed, setFailed] = useState(false);
  const [state, setState] = useState<WorkerState<C> | null>(null);
  const workerRef = useRef<Worker | null>(null);
  const pageMode = !!devices && (connections.length <= PAGE_CABLE_LIMIT || failed || !workersAvailable());

  const pageResult = useMemo(
    () => (devices && pageMode ? layoutCables(devices, connections, resolveType ?? installedTypeResolver()) : null),
    [devices, connections, resolveType, pageMode],
  );

  useEffect(() => {
    if (!devices || pageMode) return;
    let worker = workerRef.current;
    if (!worker) {
      try {
        worker = createCableLayoutWorker();
        workerRef.current = worker;
      } catch (error) {
        console.error('[cableLayoutWorker] unavailable, laying out on the main thread', error);
        setFailed(true);
        return;
      }
    }
    const inputs = [devices, connections, resolveType];
    const id = canvasRequestId();
    let request;
    try {
      request = buildLayoutRequest(id, devices, connections, resolveType ?? installedTypeResolver());
    } catch (error) {
      console.error('[cableLayoutWorker]', errorMessage(error));
      setFailed(true);
      return;
    }
    const byId = new Map<string, C>();
    for (const c of connections) if (!byId.has(c.id)) byId.set(c.id, c);
    setState({ inputs, partial: [], routed: 0, exact: null });
    const listener = (event: MessageEvent<CableLayoutReply>) => {
      const reply = event.data;
      if (!reply || reply.id !== id) return;
      if (reply.type === 'progress') {
        const records = reply.routed.flatMap((item) => {
          const connection = byId.get(item.id);
          return connection ? [provisionalRoute(connection, item.points, item.fromMissingPortId, item.toMissingPortId)] : [];
        });
        setState((s) =>
          s && sameInputs(s.inputs, inputs) ? { ...s, partial: [...s.partial, ...records], routed: s.routed + reply.routed.length } : s,
        );
      } else if (reply.type === 'done') {
        const exact = fromWire(reply.result, connections);
        setState((s) => (s && sameInputs(s.inputs, inputs) ? { ...s, exact, routed: connections.length } : s));
      } else {
        console.error('[cableLayoutWorker]', reply.message);
        setFailed(true);
      }
    };
    worker.addEventListener('message', listener);
    worker.postMessage(request);
    return () => worker.removeEventListener('message', listener);
  }, [devices, connections, resolveType, pageMode]);

  useEffect(
    () => () => {
      workerRef.current?.terminate();
      workerRef.current = null;
    },
    [],
  );

  if (!devices) return { exact: null, partial: [], pending: null };
  if (pageMode) return { exact: pageResult, partial: [], pending: null };
  const current = state !== null && sameInputs(state.inputs, [devices, connections, resolveType]);
  if (current && state.exact) return { exact: state.exact, partial: [], pending: null };
  return {
    exact: null,
    partial: current ? state.partial : [],
    pending: { routed: current ? state.routed : 0, total: connections.length },
  };
}
