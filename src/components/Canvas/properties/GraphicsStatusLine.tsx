// Where a face drawing comes from, under its preview; nothing for a drawing without a status.
import { graphicsStatusOf } from './graphicsStatus';

export function GraphicsStatusLine({ drawing }: { drawing: unknown }) {
  const line = graphicsStatusOf(drawing);
  if (!line) return null;
  return (
    <p className="muted graphics-status" data-role="graphics-status">
      <span className={line.legacy ? 'graphics-status--legacy' : undefined}>{line.status}</span>
      {line.details}
    </p>
  );
}
