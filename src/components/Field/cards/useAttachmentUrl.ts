// A temporary address for an attachment's bytes read from this device's blob store, released when
// the blob changes or its reader goes away. "missing" when the bytes are not on this device.
import { useEffect, useState } from 'react';
import { getAttachmentBlob } from '../../../storage/attachments';

export type AttachmentUrl = { status: 'loading' } | { status: 'missing' } | { status: 'ready'; url: string; blob: Blob };

export function useAttachmentUrl(blobId: string): AttachmentUrl {
  const [state, setState] = useState<AttachmentUrl>({ status: 'loading' });
  useEffect(() => {
    let url: string | null = null;
    let live = true;
    setState({ status: 'loading' });
    getAttachmentBlob(blobId)
      .then((blob) => {
        if (!live) return;
        if (!blob) return setState({ status: 'missing' });
        url = URL.createObjectURL(blob);
        setState({ status: 'ready', url, blob });
      })
      .catch(() => live && setState({ status: 'missing' }));
    return () => {
      live = false;
      if (url) URL.revokeObjectURL(url);
    };
  }, [blobId]);
  return state;
}
