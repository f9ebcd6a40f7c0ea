// A project file for a view: loading, ready with an address, or unavailable when the download gave
// nothing. Object addresses are released when the id changes or the view goes away.
import { useEffect, useState } from 'react';
import { blobToDataUrl } from '../bytes';
import { downloadProjectFile } from './fileService';

export interface ProjectFileView {
  status: 'none' | 'loading' | 'ready' | 'unavailable';
  url: string | null;
}

function useProjectFile(fileId: string | null | undefined, toUrl: (blob: Blob) => Promise<string>, release?: (url: string) => void): ProjectFileView {
  const [view, setView] = useState<ProjectFileView>({ status: fileId ? 'loading' : 'none', url: null });
  useEffect(() => {
    if (!fileId) {
      setView({ status: 'none', url: null });
      return;
    }
    let live = true;
    let made: string | null = null;
    setView({ status: 'loading', url: null });
    void downloadProjectFile(fileId).then(async (file) => {
      if (!live) return;
      if (!file) {
        setView({ status: 'unavailable', url: null });
        return;
      }
      const url = await toUrl(file.blob);
      if (!live) {
        release?.(url);
        return;
      }
      made = url;
      setView({ status: 'ready', url });
    });
    return () => {
      live = false;
      if (made) release?.(made);
    };
    // The converters are module functions; only the id decides what to load.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [fileId]);
  return view;
}

const objectUrlOf = async (blob: Blob) => URL.createObjectURL(blob);
const revoke = (url: string) => URL.revokeObjectURL(url);

export function useProjectFileObjectUrl(fileId: string | null | undefined): ProjectFileView {
  return useProjectFile(fileId, objectUrlOf, revoke);
}

export function useProjectFileDataUrl(fileId: string | null | undefined): ProjectFileView {
  return useProjectFile(fileId, blobToDataUrl);
}
