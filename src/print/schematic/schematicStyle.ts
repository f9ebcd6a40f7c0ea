// What every printed schematic page reads from the project: its records, the title block's print
// settings and the signal types' colours, and the text sizes the print scale is chosen by.
import type { CaptureWindow, Connection, Device, TitleBlock } from '../../project/records';
import type { ZoneFilter, ZoneRecord } from '../../project/zones';
import { LABEL_FONT_SIZE } from '../../routing/constants';

/** Device names on a printed node, in drawing units at label scale 1. */
export const DEVICE_LABEL_UNITS = 13;
/** The schematic's body on a single page: the frame inset by 8 mm, down to 3 mm above the drawing area's bottom. */
export const BODY_INSET_MM = 8;
export const BODY_BOTTOM_GAP_MM = 3;

export interface SchematicInputs {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  zones: ReadonlyArray<ZoneRecord>;
  titleBlock: Partial<TitleBlock> | null | undefined;
  captureWindows: ReadonlyArray<CaptureWindow>;
  currentZoneFilter: ZoneFilter;
  portTypes: ReadonlyMap<string, { label?: string; color?: string }>;
  logoSrc: string | null;
  customerLogoSrc: string | null;
}

export interface SchematicStyle {
  labelScale: number;
  cableTextScale: number;
  monochrome: boolean;
}

export const projectTitle = (inputs: Pick<SchematicInputs, 'titleBlock'>) => (inputs.titleBlock?.projectName ?? '').trim() || 'System Schematic';

export function schematicStyle(inputs: Pick<SchematicInputs, 'titleBlock'>): SchematicStyle {
  const tb = inputs.titleBlock ?? {};
  return {
    labelScale: typeof tb.schematicLabelScale === 'number' && tb.schematicLabelScale > 0 ? tb.schematicLabelScale : 1,
    cableTextScale: typeof tb.cableTextScale === 'number' && tb.cableTextScale > 0 ? tb.cableTextScale : 1,
    monochrome: tb.schematicPrintMonochromeDevices === true,
  };
}

/** The height in drawing units of the reference text: the smaller of device labels and cable codes. */
export const schematicReferenceTextSize = (style: Pick<SchematicStyle, 'labelScale' | 'cableTextScale'>) => Math.min(DEVICE_LABEL_UNITS * style.labelScale, LABEL_FONT_SIZE * style.cableTextScale);
export const minScaleForText = (minTextMm: number, style: Pick<SchematicStyle, 'labelScale' | 'cableTextScale'>) => minTextMm / schematicReferenceTextSize(style);

export function legendEntries(inputs: Pick<SchematicInputs, 'portTypes'>, types: ReadonlyArray<string>) {
  return types.map((id) => ({ id, label: inputs.portTypes.get(id)?.label ?? id, color: inputs.portTypes.get(id)?.color ?? '#64748b' }));
}
