// The main content of drawings whose geometry lives in a file, loaded ahead for those that need
// it (print bounds): each file is loaded once, kept in the memory cache, and `pending` holds while
// any of them is neither cached nor done loading (a failed load counts as done).
import { useEffect, useMemo, useRef, useState } from 'react';
import { findMainContent, type MainContent } from '../drawing/grid';
import type { Drawing } from '../drawing/model';
import { getCachedGeometry } from './geometryCache';
import { loadGeometryFile } from './useGeometryFile';

export interface GeometryPreload {
  /** Drawing id → main content of its entities, for the drawings known so far. */
  map: ReadonlyMap<string, MainContent>;
  pending: boolean;
}

type PreloadedDrawing = Pick<Drawing, 'id' | 'geometryFileId' | 'width' | 'height'>;
const contentKey = (d: PreloadedDrawing) => `${d.id}\n${d.geometryFileId}\n${d.width}\n${d.height}`;

export function useGeometryPreload(drawings: ReadonlyArray<PreloadedDrawing>): GeometryPreload {
  const [finishedCount, setFinishedCount] = useState(0);
  const started = useRef(new Set<string>());
  const finished = useRef(new Set<string>());
  // Main contents outlive the two-entry memory cache: a project of many plans keeps all of them.
  const contents = useRef(new Map<string, MainContent | null>());

  useEffect(() => {
    let live = true;
    for (const drawing of drawings) {
      const fileId = drawing.geometryFileId;
      if (!fileId || started.current.has(fileId) || getCachedGeometry(fileId)) continue;
      started.current.add(fileId);
      void loadGeometryFile(fileId).then((entities) => {
        finished.current.add(fileId);
        if (entities) {
          for (const d of drawings) if (d.geometryFileId === fileId) contents.current.set(contentKey(d), findMainContent(entities, d.width, d.height));
        }
        if (live) setFinishedCount((n) => n + 1);
      });
    }
    return () => {
      live = false;
    };
  }, [drawings]);

  return useMemo(() => {
    const map = new Map<string, MainContent>();
    let pending = false;
    for (const drawing of drawings) {
      const fileId = drawing.geometryFileId;
      if (!fileId) continue;
      const key = contentKey(drawing);
      if (!contents.current.has(key)) {
        const cached = getCachedGeometry(fileId);
        if (cached) contents.current.set(key, findMainContent(cached, drawing.width, drawing.height));
        else if (!finished.current.has(fileId)) pending = true;
      }
      const content = contents.current.get(key);
      if (content) map.set(drawing.id, content);
    }
    return { map, pending };
    // `finishedCount` re-evaluates when a load ends.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [drawings, finishedCount]);
}
