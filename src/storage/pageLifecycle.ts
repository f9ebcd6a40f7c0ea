// Page-wide listeners of local storage: the autosave flush when the page is hidden and the
// session markers' page hide and show. Installed once by the start of the main module.
import { flushLocalSave } from './autosave';
import { handleSessionPageHide, handleSessionPageShow, retirePreviousPageMarker } from './sessionMarkers';

/** Retires the previous page's marker and installs the marker listeners; returns the removal. */
export function installSessionMarkerListeners(win: Window = window): () => void {
  retirePreviousPageMarker();
  const onPageHide = () => handleSessionPageHide();
  const onPageShow = (event: PageTransitionEvent) => handleSessionPageShow(event.persisted);
  win.addEventListener('pagehide', onPageHide);
  win.addEventListener('pageshow', onPageShow);
  return () => {
    win.removeEventListener('pagehide', onPageHide);
    win.removeEventListener('pageshow', onPageShow);
  };
}

/** Flushes the autosave when the document becomes hidden and on page hide. */
export function installAutosaveFlushListeners(win: Window = window, doc: Document = document): () => void {
  const onVisibility = () => {
    if (doc.visibilityState === 'hidden') void flushLocalSave();
  };
  const onPageHide = () => void flushLocalSave();
  doc.addEventListener('visibilitychange', onVisibility);
  win.addEventListener('pagehide', onPageHide);
  return () => {
    doc.removeEventListener('visibilitychange', onVisibility);
    win.removeEventListener('pagehide', onPageHide);
  };
}

/** Both of the above, in the order the main module installs them; returns their removal. */
export function installStoragePageLifecycle(win: Window = window, doc: Document = document): () => void {
  const removeMarkers = installSessionMarkerListeners(win);
  const removeFlush = installAutosaveFlushListeners(win, doc);
  return () => {
    removeFlush();
    removeMarkers();
  };
}
