// The structural input of the cable router and the records it produces. Project records are
// adapted to these shapes in one small function; the router reads nothing else.

export interface Point {
  x: number;
  y: number;
}

export interface Rect {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

export type Axis = 'H' | 'V';
export type Side = 'top' | 'right' | 'bottom' | 'left';

export interface RouteSegment {
  axis: Axis;
  p1: Point;
  p2: Point;
}

/** A placed device as the router sees it: position and rotation only; size and ports come from its type. */
export interface RoutingDevice {
  id: string;
  x: number;
  y: number;
  rotation?: number;
}

export interface ImageAnchor {
  x: number;
  y: number;
  aspect: number;
}

export interface RoutingPort {
  id: string;
  side: string;
  offset: number;
  imageAnchor?: ImageAnchor | null;
}

/** The resolved type of one device: its unrotated box size and its effective ports. */
export interface RoutingDeviceType {
  width: number;
  height: number;
  ports: ReadonlyArray<RoutingPort>;
  /** Boxes of the port captions drawn beside the device, relative to its position: labels keep off them. */
  captions?: ReadonlyArray<Rect>;
}

export type ResolveDeviceType = (device: RoutingDevice) => RoutingDeviceType | null | undefined;

export interface SegmentOverrides {
  installStatus?: string | null;
  physicalCableTypeId?: string | null;
  [key: string]: unknown;
}

export interface CableSegment {
  id: string;
  startFraction: number;
  endFraction: number;
  overrides?: SegmentOverrides | null;
}

export interface BranchEndpoint {
  id?: string | null;
  deviceId: string;
  portId: string;
  segments?: ReadonlyArray<CableSegment> | null;
}

/** A cable as the router sees it; extra fields of the stored record travel along untouched. */
export interface RoutingCable {
  id: string;
  fromDeviceId: string | null;
  fromPortId: string | null;
  toDeviceId: string | null;
  toPortId: string | null;
  code?: string | null;
  manualPoints?: ReadonlyArray<Point> | null;
  toEndpoints?: ReadonlyArray<BranchEndpoint> | null;
  segments?: ReadonlyArray<CableSegment> | null;
  installStatus?: string | null;
  physicalCableTypeId?: string | null;
}

export interface LabelPosition {
  x: number;
  y: number;
  vertical: boolean;
}

export interface SegmentMarker {
  fraction: number;
  x: number;
  y: number;
}

export interface StrokeStyle {
  key: 'da_posare' | 'normal';
  dashArray: string | null;
}

export interface RenderSegment {
  points: Point[];
  d: string;
  startFraction: number;
  endFraction: number;
  installStatus: string;
  physicalCableTypeId: string;
  physicalTypeDiffers: boolean;
  style: StrokeStyle;
}

export interface BranchPath {
  deviceId: string;
  portId: string;
  branchId: string;
  points: Point[];
  d: string;
  missingPortId: string | null;
  renderSegments: RenderSegment[] | null;
  segmentMarkers: SegmentMarker[];
}

export interface CableRender<C extends RoutingCable = RoutingCable> {
  connection: C;
  points: Point[];
  hopPoints: Point[];
  d: string;
  labelPos: LabelPosition | null;
  extraPaths: BranchPath[];
  fromMissingPortId: string | null;
  toMissingPortId: string | null;
  segmentMarkers: SegmentMarker[];
  renderSegments: RenderSegment[] | null;
}

/** One cable after routing, before the finishing pass. */
export interface RoutedEntry<C extends RoutingCable = RoutingCable> {
  connection: C;
  points: Point[];
  fixed: boolean;
  fromMissingPortId: string | null;
  toMissingPortId: string | null;
}
