// The list shape shown to agents: the kept items, whether elements were left unexamined, and how
// many were dropped as invalid.

export interface AgentList<T> {
  readonly items: ReadonlyArray<T>;
  readonly truncated: boolean;
  readonly omitted: number;
}

export const EMPTY_LIST: AgentList<never> = Object.freeze({ items: Object.freeze([]), truncated: false, omitted: 0 });

/** Projects each element while fewer than `cap` are kept; null from `project` drops and counts one. */
export function projectList<T>(source: unknown, cap: number, project: (element: unknown) => T | null): AgentList<T> {
  if (!Array.isArray(source)) return EMPTY_LIST;
  const items: T[] = [];
  let omitted = 0;
  let examined = 0;
  while (examined < source.length && items.length < cap) {
    const element = ownElement(source, examined);
    examined += 1;
    const projected = element === undefined ? null : project(element);
    if (projected === null) omitted += 1;
    else items.push(projected);
  }
  return Object.freeze({ items: Object.freeze(items), truncated: examined < source.length, omitted });
}

/** An own data element of an array; a hole or an accessor reads as undefined. */
export function ownElement(list: unknown[], index: number): unknown {
  const descriptor = Object.getOwnPropertyDescriptor(list, index);
  return descriptor && 'value' in descriptor ? descriptor.value : undefined;
}
