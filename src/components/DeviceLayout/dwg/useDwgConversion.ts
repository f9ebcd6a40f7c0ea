// The cloud conversion of a DWG placeholder shown on the canvas; the finished DXF replaces the
// placeholder's source, keeping its id, name and uploaded source file.
import { useEffect, useState } from 'react';
import { translate } from '../../../i18n';
import { replaceDrawingSource } from '../../../project/catalogue/stores';
import { cloudClient } from '../../../storage/cloud/activeClient';
import { downloadProjectFile, storeDrawingGeometry, writableCloudProjectId } from '../../../storage/files';
import { importDxfFile } from '../dxf/importDxfFile';
import type { Drawing } from '../drawing/model';
import { startDwgConversionPoller, type ConversionRow, type DwgConversionState } from './dwgConversionPoller';

const IDLE: DwgConversionState = { status: null, error: null, category: null };

async function finalizeConversion(drawing: Drawing, convertedFileId: string): Promise<void> {
  const file = await downloadProjectFile(convertedFileId);
  if (!file) throw new Error(translate('Download del DXF convertito non riuscito.'));
  const dxf = new File([file.blob], drawing.name || 'converted.dxf', { type: 'application/dxf' });
  const converted = await importDxfFile(dxf);
  const stored = await storeDrawingGeometry(converted, writableCloudProjectId());
  replaceDrawingSource(drawing.id, { ...stored, sourceFileId: drawing.sourceFileId });
}

export function useDwgConversion(drawing: Drawing | null): DwgConversionState {
  const [state, setState] = useState<DwgConversionState>(IDLE);
  const watched = drawing?.sourceType === 'dwg' && drawing.sourceFileId ? drawing : null;
  const sourceFileId = watched?.sourceFileId ?? null;
  useEffect(() => {
    setState(IDLE);
    if (!watched || !sourceFileId) return;
    return startDwgConversionPoller({
      query: async () => {
        const answer = await cloudClient().from('project_files').select('conversion_status,converted_file_id,metadata').eq('id', sourceFileId).maybeSingle();
        if (answer.error) throw new Error(answer.error.message);
        return (answer.data as ConversionRow | null) ?? null;
      },
      finalize: (convertedFileId) => finalizeConversion(watched, convertedFileId),
      onState: setState,
      setTimer: (run, ms) => setTimeout(run, ms),
      clearTimer: (timer) => clearTimeout(timer as ReturnType<typeof setTimeout>),
      now: () => Date.now(),
      log: (message, error) => console.warn(message, error),
    });
    // The poll restarts only when what identifies the conversion changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [watched?.id, watched?.sourceType, sourceFileId, watched?.name]);
  return state;
}
