// The System Schematic view of the workspace: the sidebar with the zones, the canvas with its
// rails, and the properties panel that inspects what is selected.
import { PropertiesPanel } from '../CableList/inspector/PropertiesPanel';
import { useMediaQuery, PHONE_LAYOUT_QUERY } from '../useMediaQuery';
import { DeviceProperties } from './inspector/DeviceProperties';
import { SchematicCanvas } from './SchematicCanvas';
import { Sidebar } from './sidebar/Sidebar';

const renderDevice = (device: Parameters<typeof DeviceProperties>[0]['device']) => <DeviceProperties key={device.id} device={device} />;

export function SchematicView({ projectId }: { projectId: string }) {
  const isPhone = useMediaQuery(PHONE_LAYOUT_QUERY);
  return (
    <div className="schematic-view" data-role="schematic-view">
      {!isPhone && <Sidebar />}
      <SchematicCanvas projectKey={projectId} />
      {!isPhone && <PropertiesPanel renderDevice={renderDevice} />}
    </div>
  );
}
