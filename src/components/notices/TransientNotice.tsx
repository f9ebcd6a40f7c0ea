// Short notices of failed or refused operations: one message at a time, shown for a few seconds;
// a newer message replaces the older one and restarts the timer.
import { useCallback, useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import './notices.css';

export const NOTICE_DURATION_MS = 4000;

export interface TransientNotice {
  message: string | null;
  show: (message: string) => void;
}

export function useTransientNotice(durationMs: number = NOTICE_DURATION_MS): TransientNotice {
  const [notice, setNotice] = useState<{ message: string; seq: number } | null>(null);
  const show = useCallback((message: string) => setNotice((old) => ({ message, seq: (old?.seq ?? 0) + 1 })), []);
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), durationMs);
    return () => clearTimeout(timer);
  }, [notice, durationMs]);
  return { message: notice?.message ?? null, show };
}

/** Drawn at the end of the page, so an open dialog (which hides the page behind it) leaves it readable. */
export function NoticeToast({ message }: { message: string | null }) {
  if (!message) return null;
  return createPortal(
    <div className="transient-notice" role="alert" data-role="transient-notice">
      {message}
    </div>,
    document.body,
  );
}
