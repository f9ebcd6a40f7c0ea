// Device types as agents see them: the live library type, else the project's remembered copy,
// each reduced to the fields agents may read. Cached per snapshot by type id.
import type { AgentAccessLimits } from '../limits';
import { projectPorts, type PortDto } from './dtos';
import { ownElement, type AgentList } from './agentList';
import { idValue, isRecordObject, multilineText, own, textValue } from './valueRules';

export interface TypeView {
  readonly name: string | null;
  readonly manufacturer: string | null;
  readonly model: string | null;
  readonly partNumber: string | null;
  readonly description: string | null;
  readonly ports: AgentList<PortDto>;
}

export interface TypeResolver {
  resolve(typeId: string): TypeView | null;
}

export type LiveTypeLookup = (typeId: string) => unknown;

function viewOf(type: object): TypeView {
  return Object.freeze({
    name: textValue(own(type, 'name'), 200),
    manufacturer: textValue(own(type, 'manufacturer'), 200),
    model: textValue(own(type, 'model'), 200),
    partNumber: textValue(own(type, 'partNumber'), 64),
    description: multilineText(own(type, 'description'), 1000),
    ports: projectPorts(own(type, 'ports')),
  });
}

export function createTypeResolver(liveLookup: LiveTypeLookup | null, fallbacks: unknown, limits: Pick<AgentAccessLimits, 'scanCap' | 'listCap'>): TypeResolver {
  const cache = new Map<string, TypeView | null>();
  let fallbackById: Map<string, object> | null = null;

  const fallbackFor = (typeId: string): object | undefined => {
    if (fallbackById === null) {
      fallbackById = new Map();
      if (Array.isArray(fallbacks)) {
        let kept = 0;
        for (let i = 0; i < fallbacks.length && i < limits.scanCap && kept < limits.listCap; i += 1) {
          const entry = ownElement(fallbacks, i);
          const id = isRecordObject(entry) ? idValue(own(entry, 'id')) : null;
          if (id === null) continue;
          kept += 1;
          if (!fallbackById.has(id)) fallbackById.set(id, entry as object);
        }
      }
    }
    return fallbackById.get(typeId);
  };

  const live = (typeId: string): object | null => {
    try {
      const found = liveLookup?.(typeId);
      return isRecordObject(found) ? found : null;
    } catch {
      return null;
    }
  };

  return {
    resolve(typeId) {
      if (cache.has(typeId)) return cache.get(typeId)!;
      let view: TypeView | null = null;
      if (idValue(typeId) !== null) {
        const source = live(typeId) ?? fallbackFor(typeId);
        view = source ? viewOf(source) : null;
      }
      cache.set(typeId, view);
      return view;
    },
  };
}
