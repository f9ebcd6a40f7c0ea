// The canvas's short notices: one message at a time in a red toast at the top centre of the
// canvas; a newer message replaces the older one and restarts the timer.
import { useTransientNotice, type TransientNotice } from '../notices/TransientNotice';

export const CANVAS_NOTICE_MS = 2200;

export const useNotice = (): TransientNotice => useTransientNotice(CANVAS_NOTICE_MS);

export function NoticeToast({ message }: { message: string | null }) {
  if (!message) return null;
  return (
    <div className="schematic-notice" role="status" data-role="canvas-notice">
      {message}
    </div>
  );
}
