// Records of the device library: device types, their ports and the signal (port) types.

export type PortSide = 'top' | 'right' | 'bottom' | 'left';

export interface ImageAnchor {
  x: number;
  y: number;
  aspect: number;
}

export interface Port {
  id: string;
  label: string;
  type: string;
  side: PortSide | string;
  offset: number;
  speed?: string;
  poeClass?: string;
  poeDirection?: 'in' | 'out' | string;
  connector?: string;
  order?: number;
  /** Added by the per-device overlay only; never stored. */
  imageAnchor?: ImageAnchor;
}

export interface CompositeComponent {
  role: string;
  label?: string;
  deviceTypeId: string;
}

/** Face drawings are edited elsewhere; here only their element kinds and body style matter. */
export interface DeviceDrawing {
  elements?: Array<{ kind?: string; [key: string]: unknown }>;
  bodyStyle?: unknown;
  [key: string]: unknown;
}

export interface DeviceType {
  id: string;
  name: string;
  category: string;
  manufacturer?: string;
  model?: string;
  partNumber?: string;
  description?: string;
  width: number;
  height: number;
  color: string;
  textColor?: string;
  borderColor?: string;
  borderWidth?: number;
  icon?: string;
  isSwitch?: boolean;
  ru: number;
  wattsMax?: number;
  poeSupplyWatts?: number;
  poeDrawWatts?: number;
  physicalWidthMm?: number;
  physicalHeightMm?: number;
  physicalDepthMm?: number;
  portRows?: number;
  ports: Port[];
  drawing?: DeviceDrawing | null;
  drawingTop?: DeviceDrawing | null;
  rear?: DeviceDrawing | null;
  images?: unknown;
  compositeComponents?: CompositeComponent[];
  source?: unknown;
  unresolved?: boolean;
  stardraw?: unknown;
}

export interface PortShape {
  kind: 'rect' | 'circle' | 'composite';
  widthMm?: number;
  heightMm?: number;
  color?: string;
  borderColor?: string;
  borderWidth?: number;
  layers?: unknown[];
}

export interface PortType {
  id: string;
  label: string;
  connector: string;
  shortLabel: string;
  color: string;
  maxLengthMeters?: number | null;
  fixedLengthMeters?: number;
  impedanceOhm?: number;
  compatibleWith?: string[];
  shape?: PortShape;
}
