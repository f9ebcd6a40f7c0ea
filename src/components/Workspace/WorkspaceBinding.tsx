// What the workspace frame needs of the open project. The project store provides it for the
// open project; the frame itself never reaches into the store.
import { createContext, useContext } from 'react';
import type { GoToProjectAccess } from '../GoTo/GoToProvider';
import type { SearchLists } from '../CommandPalette/projectSearch';
import type { FinderInput } from '../CommandPalette/scopedFinders';
import type { ResolutionContext } from './conflictResolution';

export interface WorkspaceBinding {
  goToAccess: GoToProjectAccess;
  searchLists: SearchLists;
  finderInput: FinderInput;
  /** The sync session names a cloud project (pending proposals exist only then). */
  cloudProjectId: string | null;
  /** The open project's phase, for the toolbar's badge. */
  lifecycleState?: string | null;
  /** What the sync status slot's conflict resolutions need; null without a signed-in user. */
  resolution: ResolutionContext | null;
  undo: () => void;
  redo: () => void;
  /** Whether there is a step to undo or redo; the toolbar's buttons are disabled without one. */
  canUndo: boolean;
  canRedo: boolean;
  /** The bundle to save when the project is left (null when it could not be assembled). */
  currentBundle: () => Readonly<Record<string, unknown>> | null;
  /** A drawing editor or the port symbol editor covers the workspace with its own undo. */
  editorOpen: boolean;
}

export const WorkspaceBindingContext = createContext<WorkspaceBinding | null>(null);

export function useWorkspaceBinding(): WorkspaceBinding {
  const binding = useContext(WorkspaceBindingContext);
  if (!binding) throw new Error('useWorkspaceBinding must be used within an open project');
  return binding;
}
