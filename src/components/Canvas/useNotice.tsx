// The canvas's short notices: one message at a time in a toast at the top centre of the canvas,
// red for a refusal, green for work done, neutral for nothing to do; a newer message replaces the
// older one and restarts the timer.
import { useTransientNotice, type NoticeTone, type TransientNotice } from '../notices/TransientNotice';

export const CANVAS_NOTICE_MS = 2200;

export const useNotice = (): TransientNotice => useTransientNotice(CANVAS_NOTICE_MS);

export function NoticeToast({ message, tone = 'error' }: { message: string | null; tone?: NoticeTone }) {
  if (!message) return null;
  return (
    <div className={`schematic-notice schematic-notice--${tone}`} role="status" data-role="canvas-notice" data-tone={tone}>
      {message}
    </div>
  );
}
