// One device type in the library palette: colour, name, front photo, part number, port count and
// one badge per signal type of its ports, laid out by the card's grid with few elements (palettes
// show hundreds). The card opens on click, Enter or Space; "+" adds the type.
import { memo, type CSSProperties, type DragEvent, type KeyboardEvent } from 'react';
import { translate, translatePlural } from '../../i18n';
import type { PortTypeMap } from '../../library/portTypes';
import { frontImageAssetId } from '../../library/typeImages';
import type { DeviceType } from '../../library/types';
import { LibraryCardPhoto } from './LibraryCardPhoto';

export interface LibraryCardProps {
  type: DeviceType;
  portTypes: PortTypeMap;
  title: string;
  onOpen: (type: DeviceType) => void;
  onAdd: (type: DeviceType) => void;
  onDragStart?: (event: DragEvent, typeId: string) => void;
}

const distinctPortTypes = (type: DeviceType): string[] => [...new Set((type.ports ?? []).map((port) => port.type))];

export const LibraryCard = memo(function LibraryCard({ type, portTypes, title, onOpen, onAdd, onDragStart }: LibraryCardProps) {
  const portCount = type.ports?.length ?? 0;
  const photo = frontImageAssetId(type.images);
  // Keys pressed on the "+" inside are its own (Enter and Space press it); they still travel on, so
  // that Escape reaches the window around the palette.
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onOpen(type);
    }
  };
  return (
    <div
      className="library-card"
      data-role="library-card"
      data-type-id={type.id}
      role="button"
      tabIndex={0}
      title={title}
      draggable
      onDragStart={(event) => {
        event.dataTransfer.setData('text/plain', type.id);
        onDragStart?.(event, type.id);
      }}
      onClick={() => onOpen(type)}
      onKeyDown={onKeyDown}
    >
      {photo && <LibraryCardPhoto assetId={photo} />}
      <span className="library-card__name" style={{ '--swatch': type.color } as CSSProperties}>
        {type.name}
      </span>
      <button
        type="button"
        className="library-card__add button button--small button--secondary"
        title={translate('Aggiungi al progetto')}
        aria-label={translate('Aggiungi al progetto')}
        onClick={(event) => {
          event.stopPropagation();
          onAdd(type);
        }}
      >
        +
      </button>
      <span className="library-card__part">{type.partNumber}</span>
      <span className="library-card__ports">{translatePlural(portCount, '{n} porta', '{n} porte')}</span>
      {portCount > 0 && (
        <span className="library-card__badges">
          {distinctPortTypes(type).map((id) => {
            const portType = portTypes.get(id);
            return (
              <span key={id} className="library-card__badge" data-port-type={id} style={{ color: portType.color, background: `${portType.color}33` }}>
                {portType.connector}
              </span>
            );
          })}
        </span>
      )}
    </div>
  );
});
