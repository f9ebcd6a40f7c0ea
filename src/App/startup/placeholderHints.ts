// Placeholders cut off by a narrow field are shown whole as the field's tooltip. A title the
// program set itself is left alone; only titles this module set (marked) are replaced or removed.

const HINT_ATTRIBUTE = 'data-placeholder-hint';
let measuringContext: CanvasRenderingContext2D | null | undefined;

function measureText(text: string, style: CSSStyleDeclaration): number | null {
  if (measuringContext === undefined) {
    try {
      measuringContext = document.createElement('canvas').getContext('2d');
    } catch {
      measuringContext = null;
    }
  }
  if (!measuringContext) return null;
  measuringContext.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  return measuringContext.measureText(text).width;
}

export function updatePlaceholderHint(input: HTMLInputElement, measure = measureText): void {
  const placeholder = input.placeholder;
  if (!placeholder) return;
  if (input.title && !input.hasAttribute(HINT_ATTRIBUTE)) return;
  const style = getComputedStyle(input);
  const room = input.clientWidth - (parseFloat(style.paddingLeft) || 0) - (parseFloat(style.paddingRight) || 0);
  const width = measure(placeholder, style);
  if (room > 0 && width !== null && width > room + 1) {
    input.title = placeholder;
    input.setAttribute(HINT_ATTRIBUTE, '');
  } else if (input.hasAttribute(HINT_ATTRIBUTE)) {
    input.removeAttribute('title');
    input.removeAttribute(HINT_ATTRIBUTE);
  }
}

export function installPlaceholderHints(doc: Document = document, measure = measureText): () => void {
  const onEvent = (event: Event) => {
    if (event.target instanceof HTMLInputElement) updatePlaceholderHint(event.target, measure);
  };
  doc.addEventListener('pointerover', onEvent, true);
  doc.addEventListener('focusin', onEvent, true);
  return () => {
    doc.removeEventListener('pointerover', onEvent, true);
    doc.removeEventListener('focusin', onEvent, true);
  };
}
