// The one-line outcome under a form or an action of the start screen: an error is announced at
// once, a success politely.
export type Outcome = { ok: boolean; text: string } | null;

/** The failure's own text, else the given fallback (already translated). */
export function failureText(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}

export function StatusLine({ outcome }: { outcome: Outcome }) {
  if (!outcome) return null;
  return (
    <p className={outcome.ok ? 'status-line status-line--success' : 'status-line status-line--error'} role={outcome.ok ? 'status' : 'alert'}>
      {outcome.text}
    </p>
  );
}

export function ErrorLine({ message }: { message: string | null }) {
  return message ? <StatusLine outcome={{ ok: false, text: message }} /> : null;
}

