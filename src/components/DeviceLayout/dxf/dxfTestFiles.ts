// Small DXF texts written group by group, for the reader's tests.
export type Groups = Array<[number, string | number]>;
export const groups = (list: Groups) => list.map(([code, value]) => `${code}\n${value}`).join('\n');
export const joinLines = (...parts: string[]) => parts.filter((part) => part !== '').join('\n');
export const section = (name: string, body: string) => joinLines(`0\nSECTION\n2\n${name}`, body, '0\nENDSEC');
export const lineGroups = (layer: string, x1: number, y1: number, x2: number, y2: number): Groups => [[0, 'LINE'], [8, layer], [10, x1], [20, y1], [30, 0], [11, x2], [21, y2], [31, 0]];

export function dxfText(options: { layers?: Array<[string, boolean]>; blocks?: string; entities: string }, eol = '\n'): string {
  const layerTable = (options.layers ?? [])
    .map(([name, on]) => groups([[0, 'LAYER'], [2, name], [70, 0], [62, on ? 7 : -7], [6, 'CONTINUOUS']]))
    .join('\n');
  const text = [
    section('TABLES', joinLines(`0\nTABLE\n2\nLAYER\n70\n${options.layers?.length ?? 0}`, layerTable, '0\nENDTAB')),
    section('BLOCKS', options.blocks ?? ''),
    section('ENTITIES', options.entities),
    '0\nEOF',
  ].join('\n');
  return text.replace(/\n/g, eol);
}

export const block = (name: string, baseX: number, baseY: number, body: string) =>
  `${groups([[0, 'BLOCK'], [8, '0'], [2, name], [70, 0], [10, baseX], [20, baseY], [30, 0], [3, name]])}\n${body}\n${groups([[0, 'ENDBLK'], [8, '0']])}`;
export const insert = (name: string, x: number, y: number, extra: Groups = []) => groups([[0, 'INSERT'], [8, 'REF'], [2, name], [10, x], [20, y], [30, 0], ...extra]);

