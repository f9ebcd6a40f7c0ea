// Saving a DXF through the one save helper: a download on the web, the save dialog on the desktop.
import { saveBlobAs } from '../../components/files/fileService';
import { mimeTypeOf } from '../../components/files/fileTypes';

export function downloadDxf(text: string, fileName: string): Promise<void> {
  return saveBlobAs(new Blob([text], { type: mimeTypeOf('drawing.dxf') }), fileName, { extensions: ['dxf'] });
}
