// Numbers in route cache keys and path texts: the shortest decimal that reads back to the same
// double. Cache keys keep the sign of zero, since -0 and 0 are different inputs to a search.

export function numberText(n: number): string {
  return String(n);
}

export function keyNumberText(n: number): string {
  return Object.is(n, -0) ? '-0' : String(n);
}
