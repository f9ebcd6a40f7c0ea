// Version order of releases: numeric major, minor, patch; a suffix (a pre-release) comes first.

function parts(version: string): string[] {
  return version.split(/[.-]/);
}

function numericPart(list: string[], index: number): number {
  const text = list[index];
  if (text === undefined || !/^\d+$/.test(text)) return 0;
  return Number(text);
}

/** -1, 0 or 1. */
export function compareVersions(a: string, b: string): -1 | 0 | 1 {
  const left = parts(a);
  const right = parts(b);
  for (let i = 0; i < 3; i++) {
    const x = numericPart(left, i);
    const y = numericPart(right, i);
    if (x !== y) return x < y ? -1 : 1;
  }
  const leftSuffix = left.length > 3;
  const rightSuffix = right.length > 3;
  if (leftSuffix === rightSuffix) return 0;
  return leftSuffix ? -1 : 1;
}
