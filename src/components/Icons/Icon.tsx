// One named icon in the current text colour; an id outside the set draws nothing.
import { iconComponent } from './iconSet';

export function Icon({ id, size = 16, strokeWidth = 1.8, className }: { id: string | null | undefined; size?: number; strokeWidth?: number; className?: string }) {
  const Drawing = iconComponent(id);
  if (!Drawing) return null;
  return <Drawing size={size} strokeWidth={strokeWidth} absoluteStrokeWidth={false} className={className} aria-hidden="true" data-icon={id} />;
}
