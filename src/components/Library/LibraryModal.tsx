// The library window inside a project: the palette, whose "+" adds a device of that type to the
// project near the top left of the schematic, into the zone shown when only one zone is (its zone
// joins the zone filter when the schematic leaves it out). Opening a card opens the drawing editor
// for that library type.
import { useCallback, useId, useRef, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../../i18n';
import type { DeviceType } from '../../library/types';
import { useZones } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { getCurrentProjectState } from '../../project/storeCore';
import { NO_ZONE, resolveZoneRef } from '../../project/zones';
import { useConfirm } from '../confirm/ConfirmProvider';
import { revealPlacedDevices } from '../Canvas/interaction/canvasDrops';
import { LibraryPalette } from './LibraryPalette';
import { useWindowLayer } from './useWindowLayer';
import './library.css';

/** New devices land at a small random offset so that several added in a row do not hide each other. */
export const ADD_ORIGIN = Object.freeze({ x: 200, y: 120 });
const ADD_SPREAD = 40;
const randomOffset = (random: () => number) => Math.floor(random() * (ADD_SPREAD + 1));

/** Where a device added with a card's "+" lands on the schematic. */
export const libraryAddPoint = (random: () => number) => ({ x: ADD_ORIGIN.x + randomOffset(random), y: ADD_ORIGIN.y + randomOffset(random) });

/** The zone a new device goes into: the zone filter's only entry when that is a real zone. */
export function zoneForNewDevice(zoneFilter: ReadonlyArray<string> | null | undefined, zones: Parameters<typeof resolveZoneRef>[1]): { zone?: string; zoneId?: string | null } {
  if (!zoneFilter || zoneFilter.length !== 1 || zoneFilter[0] === NO_ZONE) return {};
  const ref = resolveZoneRef(zoneFilter[0], zones);
  return { zone: ref.name, zoneId: ref.id };
}

export function LibraryModal({ onClose, random = Math.random }: { onClose: () => void; random?: () => number }) {
  const project = useProject();
  const confirm = useConfirm();
  const zones = useZones();
  const { addDevice, dispatch, zoneFilter } = project;

  const add = useCallback(
    (type: DeviceType) => {
      const { zone, zoneId } = zoneForNewDevice(zoneFilter, zones);
      const at = libraryAddPoint(random);
      const before = new Set(project.devices.map((d) => d.id));
      const result = addDevice(type.id, at.x, at.y, zone, zoneId);
      if (result.ok) revealPlacedDevices((getCurrentProjectState()?.devices ?? []).filter((d) => !before.has(d.id)).map((d) => d.id), zoneFilter, project);
      else {
        void confirm(translate('Impossibile aggiungere il kit: la definizione dei componenti non è valida. Apri il tipo in libreria per vedere il dettaglio.'), {
          confirmLabel: translate('OK'),
        });
      }
    },
    [project, addDevice, confirm, random, zoneFilter, zones],
  );
  const openDrawing = useCallback((type: DeviceType) => dispatch({ type: 'SET_DRAWING_EDITOR_TARGET', target: { kind: 'libraryType', id: type.id } }), [dispatch]);

  const windowRef = useRef<HTMLDivElement>(null);
  const titleId = useId();
  useWindowLayer(windowRef, onClose);
  const closeOnEscape = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    onClose();
  };

  return createPortal(
    <>
      <div className="dialog-overlay" />
      <div
        ref={windowRef}
        className="dialog library-window"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        data-role="library-window"
        onKeyDown={closeOnEscape}
      >
        <div className="library-window__head">
          <h2 id={titleId} className="library-window__title">
            {translate('Libreria dispositivi')}
          </h2>
          <button type="button" className="button button--small button--secondary" onClick={onClose}>
            {translate('✕ Chiudi')}
          </button>
        </div>
        <LibraryPalette onAdd={add} onOpen={openDrawing} />
      </div>
    </>,
    document.body,
  );
}
