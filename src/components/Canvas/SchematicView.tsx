// The System Schematic view of the workspace: the canvas of the open project.
import { SchematicCanvas } from './SchematicCanvas';

export function SchematicView({ projectId }: { projectId: string }) {
  return (
    <div className="schematic-view" data-role="schematic-view">
      <SchematicCanvas projectKey={projectId} />
    </div>
  );
}
