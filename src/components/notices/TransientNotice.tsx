// Short notices: one message at a time, shown for a few seconds; a newer message replaces the
// older one and restarts the timer. Most tell of a failed or refused operation; a notice of work
// done or of nothing to do says so by its tone, so it is not read as an error.
import { useCallback, useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import './notices.css';

export const NOTICE_DURATION_MS = 4000;

export type NoticeTone = 'error' | 'success' | 'info';

export interface TransientNotice {
  message: string | null;
  tone: NoticeTone;
  show: (message: string, tone?: NoticeTone) => void;
}

export function useTransientNotice(durationMs: number = NOTICE_DURATION_MS): TransientNotice {
  const [notice, setNotice] = useState<{ message: string; tone: NoticeTone; seq: number } | null>(null);
  const show = useCallback((message: string, tone: NoticeTone = 'error') => setNotice((old) => ({ message, tone, seq: (old?.seq ?? 0) + 1 })), []);
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), durationMs);
    return () => clearTimeout(timer);
  }, [notice, durationMs]);
  return { message: notice?.message ?? null, tone: notice?.tone ?? 'error', show };
}

/** Drawn at the end of the page, so an open dialog (which hides the page behind it) leaves it readable. */
export function NoticeToast({ message, tone = 'error' }: { message: string | null; tone?: NoticeTone }) {
  if (!message) return null;
  return createPortal(
    <div className={`transient-notice transient-notice--${tone}`} role={tone === 'error' ? 'alert' : 'status'} data-role="transient-notice" data-tone={tone}>
      {message}
    </div>,
    document.body,
  );
}
