import { useCallback, useRef, useState, type DragEvent } from 'react';
import { isDesktop } from '../../utils/shellBridge';
import { desktopDropFiles, isHostFileDrag } from './desktopDrops';
import { extensionOf } from './fileTypes';

/** A drag of files: the browser's, or in the desktop host one typed as a URI list (see desktopDrops). */
export const hasDraggedFiles = (event: { dataTransfer?: DataTransfer | null }): boolean =>
  Array.from(event.dataTransfer?.types ?? []).includes('Files') || (isDesktop() && isHostFileDrag(event));

/**
 * A drop target over an element. Enter and leave are counted because moving over a child fires
 * leave on the parent; the zone stays hovered until the pointer leaves the zone itself.
 */
export interface FileDropOptions {
  extensions: readonly string[];
  onFile: (file: File) => void;
  onReject: (file: File) => void;
  disabled?: boolean;
}

export function useFileDrop(options: FileDropOptions): ReturnType<typeof useFileDropHandlers>;
export function useFileDrop(
  extensions: readonly string[],
  onFile: (file: File) => void,
  onReject: (file: File) => void,
  disabled?: boolean,
): ReturnType<typeof useFileDropHandlers>;
export function useFileDrop(
  first: readonly string[] | FileDropOptions,
  onFile?: (file: File) => void,
  onReject?: (file: File) => void,
  disabled = false,
) {
  const options = Array.isArray(first) ? { extensions: first, onFile: onFile!, onReject: onReject!, disabled } : (first as FileDropOptions);
  return useFileDropHandlers(options.extensions, options.onFile, options.onReject, options.disabled ?? false);
}

function useFileDropHandlers(
  extensions: readonly string[],
  onFile: (file: File) => void,
  onReject: (file: File) => void,
  disabled: boolean,
) {
  const [isOver, setIsOver] = useState(false);
  const depth = useRef(0);
  const accepts = (event: DragEvent) => !disabled && hasDraggedFiles(event);

  const onDragEnter = useCallback((event: DragEvent) => {
    if (!accepts(event)) return;
    event.preventDefault();
    depth.current += 1;
    setIsOver(true);
  }, [disabled]); // eslint-disable-line react-hooks/exhaustive-deps
  const onDragOver = useCallback((event: DragEvent) => {
    if (!accepts(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  }, [disabled]); // eslint-disable-line react-hooks/exhaustive-deps
  const onDragLeave = useCallback((event: DragEvent) => {
    if (!accepts(event)) return;
    depth.current = Math.max(0, depth.current - 1);
    if (depth.current === 0) setIsOver(false);
  }, [disabled]); // eslint-disable-line react-hooks/exhaustive-deps
  const onDrop = useCallback(
    (event: DragEvent) => {
      if (!accepts(event)) return;
      event.preventDefault();
      event.stopPropagation();
      depth.current = 0;
      setIsOver(false);
      const take = (files: File[]) => {
        if (files.length === 0) return;
        const accepted = files.find((file) => extensions.length === 0 || extensions.includes(extensionOf(file.name)));
        if (accepted) onFile(accepted);
        else onReject(files[0]);
      };
      const files = Array.from(event.dataTransfer.files ?? []);
      if (files.length > 0 || !isDesktop()) return take(files);
      void desktopDropFiles(event.nativeEvent).then(take);
    },
    [disabled, extensions, onFile, onReject], // eslint-disable-line react-hooks/exhaustive-deps
  );

  const dropProps = { onDragEnter, onDragOver, onDragLeave, onDrop };
  return { isOver, dropProps, ...dropProps };
}
