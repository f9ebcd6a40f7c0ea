// The canvas's render worker: made when the canvas mounts (where workers can draw off-screen),
// given the entities whenever they or the drawing's size change, ended with the canvas.
import { useEffect, useRef, useState } from 'react';
import type { VectorEntity } from '../drawing/model';
import type { RenderedAnswer } from './renderWorkerProtocol';
import { canUseGeometryRenderWorker, createGeometryRenderWorker, GeometryRenderClient, type RenderWorkerLike } from './renderWorkerClient';

export interface GeometryRenderWorkerState {
  /** Null where workers cannot draw: the page's thread draws instead. */
  client: GeometryRenderClient | null;
  /** The worker holds the current entities. */
  ready: boolean;
}

export function useGeometryRenderWorker(
  entities: readonly VectorEntity[],
  nativeWidth: number,
  nativeHeight: number,
  onRendered: (answer: RenderedAnswer) => void,
  createWorker: () => RenderWorkerLike = createGeometryRenderWorker,
): GeometryRenderWorkerState {
  const [client, setClient] = useState<GeometryRenderClient | null>(null);
  const [ready, setReady] = useState(false);
  const received = useRef(onRendered);
  received.current = onRendered;

  useEffect(() => {
    if (!canUseGeometryRenderWorker()) return;
    let made: GeometryRenderClient;
    try {
      made = new GeometryRenderClient(createWorker(), {
        onReady: () => setReady(true),
        onRendered: (answer) => received.current(answer),
        // A worker that failed draws no more; the last bitmap stays on screen.
        onError: () => undefined,
      });
    } catch {
      return;
    }
    setClient(made);
    return () => {
      made.terminate();
      setClient(null);
      setReady(false);
    };
  }, [createWorker]);

  useEffect(() => {
    if (!client) return;
    setReady(false);
    client.init(entities, nativeWidth, nativeHeight);
  }, [client, entities, nativeWidth, nativeHeight]);

  return { client, ready: ready && !!client?.ready };
}
