// Inside a right-to-left page, a fragment made only of Latin letters and digits (a cable code, a
// model name) is reordered by the bidirectional algorithm into something unreadable. Such
// fragments get `data-ltr`, which the style sheet turns into an isolated left-to-right run.

const RTL_LETTER = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;
const LTR_CONTENT = /[A-Za-z0-9\u00C0-\u024F\u0370-\u03FF\u0400-\u04FF\u1E00-\u1EFF]/;
const INLINE_TAGS = new Set([
  'SPAN', 'B', 'I', 'EM', 'STRONG', 'SMALL', 'CODE', 'KBD', 'SAMP', 'SUB', 'SUP', 'MARK', 'ABBR', 'BDI', 'BR', 'WBR',
]);
const EXCLUDED_AREAS = [
  'svg', 'canvas', '[data-role="schematic-canvas"]', '.print-a3-sheet', '.pdf-export-render-host',
  'script', 'style', 'input', 'textarea', 'select', 'option',
].join(',');

/** Only elements whose descendants are all inline formatting elements hold a single text run. */
function qualifies(element: Element): boolean {
  for (const child of Array.from(element.children)) {
    if (!INLINE_TAGS.has(child.tagName.toUpperCase()) || !qualifies(child)) return false;
  }
  return true;
}

function check(element: Element): void {
  if (!qualifies(element) || element.closest(EXCLUDED_AREAS)) return;
  const text = element.textContent ?? '';
  if (LTR_CONTENT.test(text) && !RTL_LETTER.test(text)) {
    if (!element.hasAttribute('data-ltr')) element.setAttribute('data-ltr', '');
  } else if (element.hasAttribute('data-ltr')) {
    element.removeAttribute('data-ltr');
  }
}

function refresh(node: Node): void {
  const element = node.nodeType === Node.ELEMENT_NODE ? (node as Element) : node.parentElement;
  if (!element) return;
  check(element);
  for (let up = element.parentElement; up && qualifies(up); up = up.parentElement) check(up);
  for (const descendant of Array.from(element.querySelectorAll('*'))) check(descendant);
}

/** Installed once at start in a right-to-left page; returns its remover. */
export function installRtlTextFixup(doc: Document = document): () => void {
  const body = doc.body;
  if (doc.documentElement.getAttribute('dir') !== 'rtl' || !body) return () => {};
  refresh(body);
  const view = doc.defaultView ?? window;
  const pending = new Set<Node>();
  let frame = 0;
  const flush = () => {
    frame = 0;
    const nodes = Array.from(pending);
    pending.clear();
    for (const node of nodes) if (node.isConnected) refresh(node);
  };
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      pending.add(record.target);
      record.addedNodes.forEach((added) => pending.add(added));
    }
    if (!frame) frame = view.requestAnimationFrame(flush);
  });
  observer.observe(body, { childList: true, characterData: true, subtree: true });
  return () => {
    observer.disconnect();
    if (frame) view.cancelAnimationFrame(frame);
    pending.clear();
  };
}
