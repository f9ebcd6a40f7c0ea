// Identical searches (same ends, window obstacles and nearby routes) are answered from a cache of
// two generations, so memory stays bounded. Keys are 53-bit digests of the exact input doubles:
// 0 and -0 differ, as they would in the written-out key.
import { CACHE_GENERATION_SIZE } from './constants';
import type { Point } from './types';

const bits = new Float64Array(1);
const words = new Uint32Array(bits.buffer);

/** Streaming digest of doubles in two independent 32-bit lanes. */
export class KeyDigest {
  private a = 0x811c9dc5;
  private b = 0x9e3779b9;

  reset(): this {
    this.a = 0x811c9dc5;
    this.b = 0x9e3779b9;
    return this;
  }

  word(w: number): void {
    this.a = Math.imul(this.a ^ w, 0x01000193);
    this.a ^= this.a >>> 13;
    this.b = Math.imul(this.b ^ w, 0x5bd1e995);
    this.b ^= this.b >>> 15;
  }

  number(n: number): void {
    bits[0] = n;
    this.word(words[0]);
    this.word(words[1]);
  }

  value(): number {
    return (this.a >>> 0) * 2097152 + ((this.b >>> 0) >>> 11);
  }
}

export class RouteCache {
  private current = new Map<number, Point[]>();
  private old = new Map<number, Point[]>();

  /** The cached route for a digest, computing and storing it when absent; always a fresh copy. */
  route(key: number, compute: () => Point[]): Point[] {
    let points = this.current.get(key);
    if (!points) {
      points = this.old.get(key) ?? compute();
      this.putCurrent(key, points);
    }
    const copy = new Array<Point>(points.length);
    for (let i = 0; i < points.length; i++) copy[i] = { x: points[i].x, y: points[i].y };
    return copy;
  }

  has(key: number): boolean {
    return this.current.has(key) || this.old.has(key);
  }

  /** Stores a route found elsewhere (another thread's search of the same inputs). */
  store(key: number, points: Point[]): void {
    if (!this.current.has(key)) this.putCurrent(key, points);
  }

  private putCurrent(key: number, points: Point[]): void {
    if (this.current.size >= CACHE_GENERATION_SIZE) {
      this.old = this.current;
      this.current = new Map();
    }
    this.current.set(key, points);
  }

  clear(): void {
    this.current = new Map();
    this.old = new Map();
  }

  get size(): number {
    return this.current.size + this.old.size;
  }
}

/** One cache per thread: the page and each worker keep their own. */
export const routeCache = new RouteCache();
