// One entry for every plan file: the importer is chosen by extension, else by MIME type; PDF files
// go to the page chooser before they get here.
import { translate } from '../../../i18n';
import { readFileDataUrl, readFileText } from '../../files/fileService';
import { extensionOf } from '../../files/fileTypes';
import { importDxfFile } from '../dxf/importDxfFile';
import type { Drawing } from '../drawing/model';
import { normalizeImportResult } from '../drawing/normalize';
import { importImageFile } from './raster';
import { importSvgFile } from './svg';

export const DRAWING_ACCEPT = 'image/png,image/jpeg,application/pdf,.pdf,.svg,image/svg+xml,.dxf,.dwg';
export const DRAWING_EXTENSIONS: readonly string[] = ['png', 'jpg', 'jpeg', 'pdf', 'svg', 'dxf', 'dwg'];

interface DrawingImporter {
  id: 'image' | 'svg' | 'dxf' | 'dwg';
  extensions: readonly string[];
  mimePrefixes: readonly string[];
  run: (file: File) => Promise<Drawing>;
}

export const drawingImporters: readonly DrawingImporter[] = [
  { id: 'image', extensions: ['png', 'jpg', 'jpeg'], mimePrefixes: ['image/'], run: async (file) => normalizeImportResult(await importImageFile(file, readFileDataUrl)) },
  { id: 'svg', extensions: ['svg'], mimePrefixes: ['image/svg+xml'], run: async (file) => normalizeImportResult(await importSvgFile(file, readFileText)) },
  // Every DXF goes through the import worker, so a large plan never blocks the page.
  { id: 'dxf', extensions: ['dxf'], mimePrefixes: [], run: (file) => importDxfFile(file) },
  { id: 'dwg', extensions: ['dwg'], mimePrefixes: [], run: async (file) => normalizeImportResult({ sourceType: 'dwg', file, fileName: file.name }) },
];

export function chooseImporter(file: { name: string; type?: string }): DrawingImporter | null {
  const extension = extensionOf(file.name).toLowerCase();
  const byExtension = drawingImporters.find((importer) => importer.extensions.includes(extension));
  if (byExtension) return byExtension;
  const type = file.type ?? '';
  if (type.startsWith('image/svg+xml')) return drawingImporters.find((i) => i.id === 'svg')!;
  if (type.startsWith('image/')) return drawingImporters.find((i) => i.id === 'image')!;
  return null;
}

export async function importDrawingFile(file: File): Promise<Drawing> {
  const importer = chooseImporter(file);
  if (!importer) {
    throw new Error(translate('Formato non supportato: "{0}". Formati importabili: immagini PNG/JPG, PDF, SVG, DXF, DWG (convertito automaticamente in background).', [file.name]));
  }
  return importer.run(file);
}

export const isDwgFileName = (name: string): boolean => name.toLowerCase().endsWith('.dwg');
