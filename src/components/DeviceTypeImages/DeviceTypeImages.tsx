// The type editor's photos panel: a front and a rear photo shared by every device of the type,
// and on the rear one the marks of where each port sits.
import { useMemo, useState, type MouseEvent } from 'react';
import { sourceText, translate } from '../../i18n';
import { getLiveDeviceType } from '../../library/deviceTypes';
import { useLibraryImage, useLibraryScope } from '../../library/images/useLibraryImage';
import { removeTypeImageSlot, setRearImageMarks, uploadTypeImage } from '../../library/images/typeImageSlots';
import { useLibraryVersion } from '../../library/libraryEntries';
import { normaliseTypeImages, type ImageSlotName, type RearPortMark } from '../../library/typeImages';
import type { Port } from '../../library/types';
import { portDisplayNames } from '../../project/zones';
import { pickFiles } from '../files/fileService';
import './deviceTypeImages.css';

const MAX_MARKS = 256;

export interface DeviceTypeImagesProps {
  typeId: string;
  /** The type's ports as the editor holds them. */
  ports: ReadonlyArray<Port>;
  disabled?: boolean;
}

const roundFraction = (value: number) => Math.round(Math.min(1, Math.max(0, value)) * 10_000) / 10_000;

export function DeviceTypeImages({ typeId, ports, disabled = false }: DeviceTypeImagesProps) {
  useLibraryVersion();
  const scope = useLibraryScope();
  const images = normaliseTypeImages((getLiveDeviceType(typeId) as { images?: unknown } | null)?.images);
  const unavailable = disabled || !scope;
  return (
    <section className="type-images">
      <p className="type-images__note">{translate('Foto del prodotto, condivise da ogni istanza. PNG o JPEG; vengono ripulite dai metadati e ridotte se troppo grandi.')}</p>
      {!scope && <p className="type-images__warning" role="alert">{translate('La libreria non è ancora pronta: riprova tra un momento.')}</p>}
      <ImageSlot typeId={typeId} slot="front" assetId={images?.front?.assetId ?? null} disabled={unavailable} />
      <ImageSlot typeId={typeId} slot="rear" assetId={images?.rear?.assetId ?? null} disabled={unavailable}>
        {images?.rear && <RearMarkEditor typeId={typeId} ports={ports} aspect={images.rear.mapAspect ?? null} marks={images.rear.ports ?? []} assetId={images.rear.assetId} disabled={unavailable} />}
      </ImageSlot>
    </section>
  );
}

const SLOT_TEXTS: Record<ImageSlotName, { title: string; placeholder: string }> = {
  front: { title: sourceText('Fronte'), placeholder: sourceText('Foto del frontale. Facoltativa.') },
  rear: { title: sourceText('Retro'), placeholder: sourceText('Foto del retro, con le porte. Facoltativa.') },
};

function ImageSlot({ typeId, slot, assetId, disabled, children }: { typeId: string; slot: ImageSlotName; assetId: string | null; disabled: boolean; children?: React.ReactNode }) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const texts = SLOT_TEXTS[slot];

  async function pick() {
    const file = await pickFiles({ accept: 'image/png,image/jpeg', extensions: ['png', 'jpg', 'jpeg'] });
    if (!file) return;
    setBusy(true);
    setError(null);
    try {
      await uploadTypeImage(typeId, slot, file);
    } catch (failure) {
      setError(failure instanceof Error ? failure.message : String(failure));
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="type-images__slot" data-slot={slot}>
      <h4>{translate(texts.title)}</h4>
      {assetId ? (slot === 'front' ? <SlotPhoto assetId={assetId} aspect={4 / 3} /> : children) : <p className="type-images__placeholder">{translate(texts.placeholder)}</p>}
      <div className="type-images__actions">
        <button type="button" disabled={disabled || busy} onClick={() => void pick()}>
          {busy ? translate('Caricamento…') : assetId ? translate('Sostituisci…') : translate('Carica…')}
        </button>
        {assetId && (
          <button type="button" disabled={disabled || busy} onClick={() => removeTypeImageSlot(typeId, slot)}>
            {translate('Rimuovi')}
          </button>
        )}
      </div>
      {error && <p className="type-images__error" role="alert">{error}</p>}
    </div>
  );
}

function SlotPhoto({ assetId, aspect, onClick, children }: { assetId: string; aspect: number; onClick?: (event: MouseEvent<HTMLDivElement>) => void; children?: React.ReactNode }) {
  const image = useLibraryImage(assetId);
  return (
    <div className="type-images__photo" style={{ aspectRatio: String(aspect) }} onClick={onClick}>
      {image.status === 'ready' && image.url && <img src={image.url} alt="" onLoad={image.settle} onError={image.settle} draggable={false} />}
      {image.status === 'unavailable' && <p className="type-images__missing">{translate('Immagine non disponibile su questo dispositivo.')}</p>}
      {children}
    </div>
  );
}

interface RearMarkEditorProps {
  typeId: string;
  ports: ReadonlyArray<Port>;
  aspect: number | null;
  marks: ReadonlyArray<RearPortMark>;
  assetId: string;
  disabled: boolean;
}

function RearMarkEditor({ typeId, ports, aspect, marks, assetId, disabled }: RearMarkEditorProps) {
  const named = useMemo(() => portDisplayNames([...ports]), [ports]);
  const placed = new Set(marks.map((mark) => mark.portId));
  const firstUnplaced = named.find((port) => !placed.has(port.id))?.id ?? named[0]?.id ?? '';
  const [chosen, setChosen] = useState<string>(firstUnplaced);
  const current = named.some((port) => port.id === chosen) ? chosen : firstUnplaced;
  const portIds = new Set(named.map((port) => port.id));
  const markedPorts = marks.filter((mark) => portIds.has(mark.portId)).length;
  const displayOf = (portId: string) => named.find((port) => port.id === portId)?.display ?? portId;
  const full = marks.length >= MAX_MARKS;

  function place(event: MouseEvent<HTMLDivElement>) {
    if (disabled || !current || (full && !placed.has(current))) return;
    const box = event.currentTarget.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const mark = { portId: current, x: roundFraction((event.clientX - box.left) / box.width), y: roundFraction((event.clientY - box.top) / box.height) };
    const next = [...marks.filter((m) => m.portId !== current), mark];
    setRearImageMarks(typeId, next);
    const nowPlaced = new Set(next.map((m) => m.portId));
    const following = named.find((port) => !nowPlaced.has(port.id));
    if (following) setChosen(following.id);
  }

  return (
    <div className="type-images__rear">
      <SlotPhoto assetId={assetId} aspect={aspect ?? 4 / 3} onClick={place}>
        <svg className="type-images__marks" viewBox="0 0 1 1" preserveAspectRatio="none" aria-hidden="true">
          {marks.map((mark) => (
            <ellipse key={mark.portId} cx={mark.x} cy={mark.y} rx={0.012} ry={0.012 * (aspect ?? 4 / 3)} className={mark.portId === current ? 'is-chosen' : undefined} />
          ))}
        </svg>
      </SlotPhoto>
      {named.length === 0 ? (
        <p className="type-images__hint">{translate('Aggiungi prima le porte al prodotto per posizionarle sull’immagine.')}</p>
      ) : (
        <>
          <p className="type-images__hint">{translate('Scegli una porta, poi clicca sull’immagine nel punto in cui si trova. Con “Mostra immagine retro” attivo nello schema, i cavi partono da quei punti.')}</p>
          <label>
            {translate('Porta da posizionare')}
            <select value={current} disabled={disabled} onChange={(event) => setChosen(event.target.value)}>
              {named.map((port) => (
                <option key={port.id} value={port.id} disabled={full && !placed.has(port.id)}>
                  {(placed.has(port.id) ? '✓ ' : '') + port.display}
                </option>
              ))}
            </select>
          </label>
          <p>
            {translate('Porte posizionate: {0} di {1}', [markedPorts, named.length])}{' '}
            {marks.length > 0 && (
              <button type="button" disabled={disabled} onClick={() => setRearImageMarks(typeId, [])}>
                {translate('Rimuovi tutte')}
              </button>
            )}
          </p>
          <ul className="type-images__chips">
            {marks.map((mark) => (
              <li key={mark.portId}>
                {displayOf(mark.portId)}
                <button type="button" aria-label={translate('Rimuovi')} disabled={disabled} onClick={() => setRearImageMarks(typeId, marks.filter((m) => m.portId !== mark.portId))}>
                  ×
                </button>
              </li>
            ))}
          </ul>
        </>
      )}
    </div>
  );
}
