// The canvas's short notices: one message at a time in a red toast at the top centre; a newer
// message replaces the older one and restarts the timer.
import { useCallback, useEffect, useRef, useState } from 'react';

export const NOTICE_DURATION_MS = 2200;

export interface Notice {
  message: string | null;
  show: (message: string) => void;
}

export function useNotice(): Notice {
  const [notice, setNotice] = useState<{ message: string; seq: number } | null>(null);
  const seq = useRef(0);
  const show = useCallback((message: string) => {
    seq.current += 1;
    setNotice({ message, seq: seq.current });
  }, []);
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), NOTICE_DURATION_MS);
    return () => clearTimeout(timer);
  }, [notice]);
  return { message: notice?.message ?? null, show };
}

export function NoticeToast({ message }: { message: string | null }) {
  if (!message) return null;
  return (
    <div className="schematic-notice" role="status" data-role="canvas-notice">
      {message}
    </div>
  );
}
