// The schematic's keys on the window: select all, delete, Escape, and Space held to pan.
import { useContext, useEffect, useRef } from 'react';
import type { CanvasProject } from './useCanvasGestures';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { CollaborationPresenceContext } from '../../GoTo/collaboratorLock';
import { deleteSelection, hasDeletableSelection } from './deleteSelection';

/** Typing in a field must never select, delete or pan on the canvas. */
export function isTextEntry(target: EventTarget | null, includeEditable = false): boolean {
  const element = target as HTMLElement | null;
  if (!element || typeof element.tagName !== 'string') return false;
  const tag = element.tagName.toLowerCase();
  if (tag === 'textarea') return true;
  if (tag === 'input') return true;
  return includeEditable && element.isContentEditable === true;
}

export interface CanvasKeyActions {
  visibleDeviceIds: () => string[];
  cancelAll: () => void;
  setSpaceHeld: (held: boolean) => void;
}

export function useCanvasKeys(project: CanvasProject, actions: CanvasKeyActions, enabled: boolean) {
  const confirm = useConfirm();
  const presence = useContext(CollaborationPresenceContext);
  const latest = useRef({ project, confirm, presence, actions });
  latest.current = { project, confirm, presence, actions };

  useEffect(() => {
    if (!enabled) return;
    const onKeyDown = (event: KeyboardEvent) => {
      const { project, confirm, presence, actions } = latest.current;
      // An editor over the whole window (a device drawing, a port symbol) owns the keys while open.
      if (project.drawingEditorTarget != null || project.portShapeEditorTypeId != null) return;
      if ((event.metaKey || event.ctrlKey) && event.key.toLowerCase() === 'a' && !isTextEntry(event.target)) {
        event.preventDefault();
        project.setDeviceSelection(actions.visibleDeviceIds());
        return;
      }
      if ((event.key === 'Delete' || event.key === 'Backspace') && !isTextEntry(event.target)) {
        if (!hasDeletableSelection(project)) return;
        event.preventDefault();
        void deleteSelection(project, confirm, (entity) => presence.remoteEditorCount(entity));
        return;
      }
      if (event.key === 'Escape') {
        actions.cancelAll();
        if (project.boundaryPickMode) project.setBoundaryPickMode(false);
        if (project.boundaryDraft) project.setBoundaryDraft(null);
        if (project.selectedDeviceIds.length > 0) project.setDeviceSelection([]);
        return;
      }
      if (event.code === 'Space' && !isTextEntry(event.target, true)) {
        event.preventDefault();
        actions.setSpaceHeld(true);
      }
    };
    const onKeyUp = (event: KeyboardEvent) => {
      if (event.code === 'Space') latest.current.actions.setSpaceHeld(false);
    };
    const onBlur = () => latest.current.actions.setSpaceHeld(false);
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('blur', onBlur);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('keyup', onKeyUp);
      window.removeEventListener('blur', onBlur);
    };
  }, [enabled]);
}
