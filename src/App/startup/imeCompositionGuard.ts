// Keys typed while an input method composes (Japanese, Chinese, Korean…) belong to the text
// field: application shortcuts must not see them. The default action is left alone so the field
// still receives the composition.

const swallowComposingKeys = (event: KeyboardEvent) => {
  if (event.isComposing || event.keyCode === 229) event.stopImmediatePropagation();
};

export function installImeCompositionGuard(target: Window): () => void {
  target.addEventListener('keydown', swallowComposingKeys, true);
  target.addEventListener('keyup', swallowComposingKeys, true);
  return () => {
    target.removeEventListener('keydown', swallowComposingKeys, true);
    target.removeEventListener('keyup', swallowComposingKeys, true);
  };
}
