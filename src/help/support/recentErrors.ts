// The support diagnostics' ring of the application's ten most recent errors, kept in memory
// only, with every message cleaned of personal data before it is kept.

export interface RecentError {
  /** ISO-8601 time to the second, with "Z". */
  at: string;
  name: string;
  message: string;
}

export const RECENT_ERRORS_KEPT = 10;
export const ERROR_MESSAGE_LIMIT = 200;

const HOST_SUFFIXES = new Set(
  'local lan home internal intranet corp localdomain arpa com net org eu it io dev app cloud co uk de fr es ch at nl be us info biz'.split(' '),
);

// Each replacement applies to the result of the one before, in this order.
const REDACTIONS: ReadonlyArray<[RegExp, string | ((match: string, ...groups: string[]) => string)]> = [
  // Quoted text: any opening mark, anything up to the first closing mark.
  [/["'`«“‘][^"'`»”’]*["'`»”’]/g, '‹…›'],
  [/[a-z][a-z0-9+.-]*:\/\/\S*/gi, '‹url›'],
  [/[\w.+-]+@[\w-]+\.[\w.-]+/g, '‹email›'],
  [/\b[0-9a-f]{2}(?:[:-][0-9a-f]{2}){5}\b/gi, '‹mac›'],
  [/\b\d{1,3}(?:\.\d{1,3}){3}\b/g, '‹ip›'],
  [/\b[0-9a-f]{1,4}(?::[0-9a-f]{1,4}){4,7}\b/gi, '‹ip›'],
  [/(?<![\w:])(?:[0-9a-f]{1,4}(?::[0-9a-f]{1,4})*)?::(?:[0-9a-f]{1,4}(?::[0-9a-f]{1,4})*)?(?![\w:])/gi, '‹ip›'],
  // Absolute paths run on, spaces included, to the first closing bracket, separator or quote.
  [/(^|[\s(=:])(?:[A-Za-z]:[/\\]|[/\\][^\s/\\]+[/\\])[^)\]}>,;"'`«»“”‘’\n]*/g, '$1‹path›'],
  [/(?:[A-Za-z]:)?(?:[/\\][^\s/\\]+){2,}/g, '‹path›'],
  [/[^\s([{<'"`]+\.(?:quorl|json|xls|xlsx|csv|pdf|dwg|dxf|svg|png|jpg|jpeg|heic|zip)\b/gi, '‹file›'],
  [/\b[a-z0-9][a-z0-9-]*(?:\.[a-z0-9-]+)+(?::\d{1,5})?/gi, (candidate) => (looksLikeHost(candidate) ? '‹host›' : candidate)],
  [/\b[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\b/gi, '‹id›'],
  [/\b(?:eyJ[\w-]*\.[\w-]+\.[\w-]+|[A-Za-z0-9_-]{24,})\b/g, '‹token›'],
  [/\b(?=[A-Za-z0-9_-]*\d)(?=[A-Za-z0-9_-]*[A-Za-z])[A-Za-z0-9_-]{16,}\b/g, '‹token›'],
  [/\d{5,}/g, '‹n›'],
];

function looksLikeHost(candidate: string): boolean {
  if (!/[a-z]/i.test(candidate)) return false;
  if (/[-\d]/.test(candidate)) return true;
  const suffix = candidate.slice(candidate.lastIndexOf('.') + 1).toLowerCase();
  return HOST_SUFFIXES.has(suffix);
}

// Only the start of a message is kept, so only the start is read: some patterns take time that
// grows with the square of an unbroken run, and a message of a megabyte would freeze the page.
const REDACTION_WINDOW = 1_000;
const OPENING_MARK = /["'`«“‘]/;

/** An error message with addresses, paths, names, ids and tokens replaced, at most 200 characters. */
export function redactMessage(value: unknown): string {
  let text = value === null || value === undefined ? '' : String(value);
  const cut = text.length > REDACTION_WINDOW;
  // The word the cut goes through is dropped: its visible half could be part of a secret.
  if (cut) text = text.slice(0, REDACTION_WINDOW).replace(/\S*$/, '');
  for (const [pattern, replacement] of REDACTIONS) text = text.replace(pattern, replacement as string);
  if (cut) {
    // A quotation still open was closed after the cut: what follows its mark is quoted text.
    const open = text.search(OPENING_MARK);
    text = `${open >= 0 ? `${text.slice(0, open)}‹…›` : text}…`;
  }
  return text.slice(0, ERROR_MESSAGE_LIMIT);
}

let ring: RecentError[] = [];

export function recordRecentError(error: unknown): void {
  const record = typeof error === 'object' && error !== null ? (error as { name?: unknown; message?: unknown }) : {};
  const name = typeof record.name === 'string' && /^[A-Za-z]{1,40}$/.test(record.name) ? record.name : 'Error';
  const message = redactMessage('message' in record && record.message !== undefined ? record.message : error);
  ring = [...ring, { at: `${new Date().toISOString().slice(0, 19)}Z`, name, message }].slice(-RECENT_ERRORS_KEPT);
}

export const getRecentErrors = (): RecentError[] => ring.map((entry) => ({ ...entry }));

declare global {
  interface Window {
    __quorlErrorCapture?: boolean;
  }
}

/** Records every uncaught error and unhandled rejection of the window, installed once. */
export function installErrorCapture(target: Window | undefined = typeof window === 'undefined' ? undefined : window): void {
  if (!target || target.__quorlErrorCapture) return;
  target.__quorlErrorCapture = true;
  target.addEventListener('error', (event) => recordRecentError(event.error ?? new Error(event.message)));
  target.addEventListener('unhandledrejection', (event) => recordRecentError(event.reason));
}

/** For tests: an empty ring. */
export function resetRecentErrorsForTests(): void {
  ring = [];
}
