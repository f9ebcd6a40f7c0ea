// A drawing's geometry file for the canvas: from memory when cached, else fetched through the
// device's file cache and decoded off the page's thread. Answers for an older id are dropped.
import { useEffect, useState } from 'react';
import { decodeGeometryEnvelopeOffThread, downloadProjectFile } from '../../../storage/files';
import type { VectorEntity } from '../drawing/model';
import { cacheGeometry, getCachedGeometry } from './geometryCache';

export interface GeometryFileState {
  status: 'none' | 'loading' | 'ready' | 'unavailable';
  entities: VectorEntity[] | null;
}

const stateFor = (fileId: string | null | undefined): GeometryFileState => {
  if (!fileId) return { status: 'none', entities: null };
  const cached = getCachedGeometry(fileId);
  return cached ? { status: 'ready', entities: cached } : { status: 'loading', entities: null };
};

export async function loadGeometryFile(fileId: string): Promise<VectorEntity[] | null> {
  const cached = getCachedGeometry(fileId);
  if (cached) return cached;
  const file = await downloadProjectFile(fileId);
  if (!file) return null;
  try {
    const decoded = await decodeGeometryEnvelopeOffThread(file.blob);
    const entities = Array.isArray(decoded.envelope.entities) ? (decoded.envelope.entities as VectorEntity[]) : [];
    cacheGeometry(fileId, entities);
    return entities;
  } catch {
    return null;
  }
}

export function useGeometryFile(fileId: string | null | undefined): GeometryFileState {
  const [state, setState] = useState<GeometryFileState & { id: string | null }>(() => ({ ...stateFor(fileId), id: fileId ?? null }));
  useEffect(() => {
    const initial = stateFor(fileId);
    setState({ ...initial, id: fileId ?? null });
    if (!fileId || initial.status === 'ready') return;
    let live = true;
    void loadGeometryFile(fileId).then((entities) => {
      if (!live) return;
      setState(entities ? { status: 'ready', entities, id: fileId } : { status: 'unavailable', entities: null, id: fileId });
    });
    return () => {
      live = false;
    };
  }, [fileId]);
  // Until the effect has run for a new id, report that id's own state rather than the old one's.
  return state.id === (fileId ?? null) ? state : stateFor(fileId);
}
