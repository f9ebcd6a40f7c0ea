// The reference path parser's types do not resolve through its package exports; the test needs
// only this much of it.
declare module 'svg-pathdata' {
  interface PathCommand {
    type: number;
    x: number;
    y: number;
  }
  export class SVGPathData {
    static MOVE_TO: number;
    static LINE_TO: number;
    static HORIZ_LINE_TO: number;
    static VERT_LINE_TO: number;
    static CLOSE_PATH: number;
    constructor(d: string);
    commands: PathCommand[];
    toAbs(): SVGPathData;
    normalizeHVZ(normalizeZ?: boolean, normalizeH?: boolean, normalizeV?: boolean): SVGPathData;
  }
}
