// Capture window actions: named print regions of the schematic.

import { sanitizeCaptureWindowPatch } from '../captureWindows';
import { nextEntityId } from '../ids';
import type { CaptureWindow, ProjectState } from '../records';
import { isText, removeWhere, updateById, type Payload } from './util';

const withWindows = (state: ProjectState, captureWindows: CaptureWindow[]) => (captureWindows === state.captureWindows ? state : { ...state, captureWindows });

export function reduceCaptureWindows(state: ProjectState, a: Payload & { type: string }): ProjectState {
  switch (a.type) {
    case 'ADD_CAPTURE_WINDOW': {
      const window: CaptureWindow = {
        id: nextEntityId('capwin'),
        name: a.name as string,
        x: a.x as number,
        y: a.y as number,
        width: a.width as number,
        height: a.height as number,
      };
      return { ...state, captureWindows: [...state.captureWindows, window] };
    }
    case 'RENAME_CAPTURE_WINDOW':
      if (!isText(a.name)) return state;
      return withWindows(state, updateById(state.captureWindows, a.id, (w) => (w.name === a.name ? w : { ...w, name: a.name as string })));
    case 'UPDATE_CAPTURE_WINDOW': {
      const patch = sanitizeCaptureWindowPatch(a.patch);
      return withWindows(
        state,
        updateById(state.captureWindows, a.id, (w) => {
          const differs = Object.entries(patch).some(([k, v]) => JSON.stringify((w as unknown as Record<string, unknown>)[k] ?? null) !== JSON.stringify(v ?? null));
          return differs ? { ...w, ...patch } : w;
        }),
      );
    }
    case 'REMOVE_CAPTURE_WINDOW':
      return withWindows(state, removeWhere(state.captureWindows, (w) => w.id === a.id));
    default:
      return state;
  }
}
