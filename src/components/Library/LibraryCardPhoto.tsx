// The 32 px front photo of a library card. It is asked for only once the card comes near the
// view; until the photo is there an empty tile holds its place, and a photo that cannot be had
// leaves the card as one without a photo.
import { useLibraryImage } from '../../library/images/useLibraryImage';
import { useNearView } from './nearView';

export function LibraryCardPhoto({ assetId }: { assetId: string }) {
  const [near, ref] = useNearView<HTMLSpanElement>();
  // Keyed by the photo: a card that shows another type never shows the last type's photo meanwhile.
  return near ? <ShownPhoto key={assetId} assetId={assetId} /> : <span ref={ref} className="library-card__photo" data-photo="waiting" aria-hidden />;
}

function ShownPhoto({ assetId }: { assetId: string }) {
  const image = useLibraryImage(assetId);
  if (image.status === 'ready' && image.url) {
    return (
      <img
        className="library-card__photo"
        data-photo="ready"
        src={image.url}
        alt=""
        width={32}
        height={32}
        draggable={false}
        onLoad={image.settle}
        onError={image.settle}
      />
    );
  }
  if (image.status === 'loading') return <span className="library-card__photo" data-photo="loading" aria-hidden />;
  return null;
}
