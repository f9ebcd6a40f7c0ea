// The component each view of the workspace mounts in the view area; a view without one shows an
// empty area until its part of the program lands.
import type { ComponentType } from 'react';
import { SchematicView } from '../Canvas/SchematicView';
import { CableListView } from '../CableList/CableListView';
import type { ViewId } from './views';

export interface ViewComponentProps {
  projectId: string;
}

export const VIEW_COMPONENTS: Readonly<Partial<Record<ViewId, ComponentType<ViewComponentProps>>>> = Object.freeze({
  schematic: SchematicView,
  cableList: CableListView,
});
