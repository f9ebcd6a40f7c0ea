// The sidebar's library tab: the shared palette, whose cards are dragged onto the canvas as device
// types, whose "+" adds a device near the top left of the schematic, and whose card click selects
// the library type for the properties panel.
import { useCallback, type DragEvent } from 'react';
import { translate } from '../../../i18n';
import type { DeviceType } from '../../../library/types';
import { useZones } from '../../../project/catalogue/stores';
import { useProjectListing } from '../../../project/store';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { libraryAddPoint } from '../../Library/LibraryModal';
import { LibraryPalette } from '../../Library/LibraryPalette';
import { addLibraryType, DEVICE_TYPE_MIME } from '../interaction/canvasDrops';

/** Puts a library type on a drag as the canvas expects it. */
export function startDeviceTypeDrag(event: DragEvent, typeId: string): void {
  event.dataTransfer.setData(DEVICE_TYPE_MIME, typeId);
  event.dataTransfer.effectAllowed = 'copy';
}

export function LibraryTab({ random = Math.random }: { random?: () => number }) {
  const project = useProjectListing();
  const zones = useZones();
  const confirm = useConfirm();
  const { select } = project;

  const add = useCallback(
    (type: DeviceType) => {
      const at = libraryAddPoint(random);
      addLibraryType(type.id, at.x, at.y, {
        project,
        zones,
        effectiveFilter: project.zoneFilter,
        alert: (message) => void confirm(message, { confirmLabel: translate('OK'), alertOnly: true }),
      });
    },
    [project, zones, confirm, random],
  );
  const open = useCallback((type: DeviceType) => select({ kind: 'libraryType', id: type.id }), [select]);

  return <LibraryPalette onAdd={add} onOpen={open} onDragStart={startDeviceTypeDrag} />;
}
