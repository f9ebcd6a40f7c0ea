// A file dropped outside a drop zone must never make the web view navigate to it (the open
// project would be gone). Drop zones prevent the default themselves and are not affected.

const carriesFiles = (event: DragEvent) => Array.from(event.dataTransfer?.types ?? []).includes('Files');

const refuseDragOver = (event: DragEvent) => {
  if (!carriesFiles(event) || event.defaultPrevented) return;
  event.preventDefault();
  if (event.dataTransfer) event.dataTransfer.dropEffect = 'none';
};

const refuseDrop = (event: DragEvent) => {
  if (carriesFiles(event)) event.preventDefault();
};

export function installFileDropGuard(target: Window = window): () => void {
  target.addEventListener('dragover', refuseDragOver);
  target.addEventListener('drop', refuseDrop);
  return () => {
    target.removeEventListener('dragover', refuseDragOver);
    target.removeEventListener('drop', refuseDrop);
  };
}
