// "Proprietà", the side panel of the System Schematic: it inspects what is selected. Its width is
// set by dragging its inner edge and kept on this device. The device and library type panels
// come from the views that own them.
import { memo, useState, type PointerEvent as ReactPointerEvent, type ReactNode } from 'react';
import { translate } from '../../../i18n';
import { rearImageAvailable } from '../../../library/deviceTypes';
import type { Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { followPointer } from '../pointerDrag';
import { ConnectionProperties } from './ConnectionProperties';
import { clampPropertiesWidth, readPropertiesWidth, storePropertiesWidth } from './propertiesWidth';
import './properties.css';

export interface PropertiesPanelProps {
  /** The device properties, for one selected device. */
  renderDevice?: (device: Device) => ReactNode;
  /** The library type properties, for a selected library entry. */
  renderLibraryItem?: (typeId: string) => ReactNode;
}

export function MultiSelectionHint({ devices }: { devices: readonly Device[] }) {
  const project = useProjectListing();
  const withRear = devices.filter((d) => rearImageAvailable(d));
  const allShown = withRear.length > 0 && withRear.every((d) => d.showRearImage === true);
  return (
    <div className="details-section" data-role="multi-selection-hint">
      <p>{translate('Cmd/Ctrl-click o Shift-click su un dispositivo per aggiungerlo/rimuoverlo dalla selezione. Trascina uno dei dispositivi selezionati per spostarli insieme.')}</p>
      {withRear.length > 0 && (
        <button type="button" className="button button--small" disabled={!project.canEdit} onClick={() => project.setDevicesStyle(withRear.map((d) => d.id), { showRearImage: !allShown })}>
          {allShown ? translate('Nascondi immagine retro ({0})', [withRear.length]) : translate('Mostra immagine retro ({0})', [withRear.length])}
        </button>
      )}
    </div>
  );
}

// Memoised: the view around it renders on every write; the panel reads the project as its lists stand.
export const PropertiesPanel = memo(function PropertiesPanel({ renderDevice, renderLibraryItem }: PropertiesPanelProps) {
  const project = useProjectListing();
  const [width, setWidth] = useState(readPropertiesWidth);
  const selection = project.selection;
  const selectedDevices = project.devices.filter((d) => project.selectedDeviceIds.includes(d.id));
  const cable = selection?.kind === 'connection' ? project.connections.find((c) => c.id === selection.id) : undefined;
  const device = selection?.kind === 'device' ? project.devices.find((d) => d.id === selection.id) : undefined;

  // The handle is on the panel's inner (left) edge: moving it outward, to the right, narrows the panel.
  const resize = (event: ReactPointerEvent<HTMLDivElement>) => {
    const startWidth = width;
    let latest = startWidth;
    followPointer(
      event,
      (dx) => {
        latest = clampPropertiesWidth(startWidth - dx);
        setWidth(latest);
      },
      () => storePropertiesWidth(latest),
    );
  };

  let content: ReactNode;
  if (selectedDevices.length >= 2) content = <MultiSelectionHint devices={selectedDevices} />;
  else if (cable) content = <ConnectionProperties key={cable.id} connection={cable} />;
  else if (device && renderDevice) content = renderDevice(device);
  else if (selection?.kind === 'libraryType' && renderLibraryItem) content = renderLibraryItem(selection.id);
  else content = <p className="muted">{translate('Seleziona un dispositivo o un cavo sul canvas per vederne e modificarne le proprietà.')}</p>;

  return (
    <aside className="properties-panel" style={{ width }} aria-label={translate('Proprietà')} data-role="properties-panel">
      <div className="properties-panel__handle" onPointerDown={resize} aria-hidden />
      <h3 className="properties-panel__title">{translate('Proprietà')}</h3>
      {content}
    </aside>
  );
});
