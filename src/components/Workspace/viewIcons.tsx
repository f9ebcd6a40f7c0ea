// The views' icons come from the build's sprite (/icons.svg), one symbol per icon id.
import { PROJECT_VIEWS, type ViewIcon, type ViewId } from './views';

export type SpriteIconId = ViewIcon | 'field' | 'proposals';

export const ICON_OF_VIEW: Readonly<Record<ViewId, SpriteIconId>> = Object.freeze({
  ...(Object.fromEntries(PROJECT_VIEWS.map(({ id, icon }) => [id, icon])) as Record<(typeof PROJECT_VIEWS)[number]['id'], ViewIcon>),
  field: 'field',
  proposals: 'proposals',
});

export function ViewIconOf({ view, size = 18 }: { view: ViewId; size?: number }) {
  return (
    <svg width={size} height={size} aria-hidden="true" data-icon={ICON_OF_VIEW[view]}>
      <use href={`/icons.svg#${ICON_OF_VIEW[view]}`} />
    </svg>
  );
}
