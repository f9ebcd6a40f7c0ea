// The device types agents may place: the built-in types of the live library, read the way agents
// read types elsewhere. A user's own types are never offered: they exist on one computer only and
// an agent could not know what they are.
import type { CapturedType } from '../batches/apply/applyCatalogue';
import type { AgentAccessLimits } from '../limits';
import { createTypeResolver, type LiveTypeLookup, type TypeView } from '../read/typeResolver';
import { isRecordObject, own, ownList } from '../read/valueRules';

export interface TypeSummary {
  id: string;
  name: string | null;
  manufacturer: string | null;
  model: string | null;
  ru: number | null;
  portCount: number;
}

export interface TypeDetail extends TypeSummary {
  partNumber: string | null;
  description: string | null;
  ports: Array<{ id: string; label: string | null; signalType: string | null; side: string | null }>;
  portsTruncated: boolean;
}

export interface TypeCatalogue {
  list(query: string, offset: number, limit: number): { total: number; items: TypeSummary[] };
  get(id: string): TypeDetail | null;
  captureTypes(ids: ReadonlyArray<string>): Record<string, CapturedType>;
  compatiblePairs(): Array<[string, string]>;
}

export interface TypeCatalogueSources {
  /** The ids of the built-in device types; read once, when first needed. */
  permittedIds: () => Iterable<string>;
  lookup: LiveTypeLookup;
  portTypeIds: () => ReadonlyArray<string>;
  compatible: (a: string, b: string) => boolean;
  limits: Pick<AgentAccessLimits, 'scanCap' | 'listCap'>;
}

const RU_BOUND = 1e9;

function ruOf(entry: object): number | null {
  const ru = own(entry, 'ru');
  return typeof ru === 'number' && Number.isFinite(ru) && Math.abs(ru) <= RU_BOUND ? ru : null;
}

const isComposite = (entry: object): boolean => (ownList(entry, 'compositeComponents') ?? []).length > 0;

export function createTypeCatalogue(sources: TypeCatalogueSources): TypeCatalogue {
  let permitted: ReadonlySet<string> | null = null;
  const permittedSet = () => (permitted ??= new Set(sources.permittedIds()));

  // Read afresh every time: the library may change while the host runs, and a type captured for a
  // proposal must be the type as it is now.
  const entryOf = (id: string): object | null => {
    try {
      const found = sources.lookup(id);
      return isRecordObject(found) ? found : null;
    } catch {
      return null;
    }
  };

  const resolved = (id: string): { view: TypeView; entry: object } | null => {
    if (!permittedSet().has(id)) return null;
    const view = createTypeResolver(sources.lookup, null, sources.limits).resolve(id);
    const entry = entryOf(id);
    return view && entry ? { view, entry } : null;
  };

  const available = (id: string) => {
    const found = resolved(id);
    return found && !isComposite(found.entry) ? found : null;
  };

  const summary = (id: string, { view, entry }: { view: TypeView; entry: object }): TypeSummary => ({
    id,
    name: view.name,
    manufacturer: view.manufacturer,
    model: view.model,
    ru: ruOf(entry),
    portCount: view.ports.items.length,
  });

  return {
    list(query, offset, limit) {
      const words = query.toLowerCase().split(/\s+/).filter(Boolean).slice(0, 8);
      const matches: TypeSummary[] = [];
      for (const id of permittedSet()) {
        const found = available(id);
        if (!found) continue;
        const { view } = found;
        const text = [id, view.name, view.manufacturer, view.model, view.partNumber].map((part) => part ?? '').join('\n').toLowerCase();
        if (words.every((word) => text.includes(word))) matches.push(summary(id, found));
      }
      return { total: matches.length, items: matches.slice(offset, offset + limit) };
    },
    get(id) {
      const found = available(id);
      if (!found) return null;
      const { view } = found;
      return {
        ...summary(id, found),
        partNumber: view.partNumber,
        description: view.description,
        ports: view.ports.items.map((port) => ({ id: port.id, label: port.label, signalType: port.signalType, side: port.side })),
        portsTruncated: view.ports.truncated,
      };
    },
    captureTypes(ids) {
      const types: Record<string, CapturedType> = Object.create(null);
      for (const id of ids) {
        if (Object.prototype.hasOwnProperty.call(types, id)) continue;
        const found = resolved(id);
        if (!found) continue;
        types[id] = {
          name: found.view.name ?? '',
          ru: ruOf(found.entry),
          composite: isComposite(found.entry),
          ports: found.view.ports.items.map((port) => ({ id: port.id, type: port.signalType ?? 'any' })),
        };
      }
      return types;
    },
    compatiblePairs() {
      const ids = sources.portTypeIds().filter((id) => id !== 'any');
      const pairs: Array<[string, string]> = [];
      for (let i = 0; i < ids.length; i += 1) {
        for (let j = i + 1; j < ids.length; j += 1) if (sources.compatible(ids[i], ids[j])) pairs.push([ids[i], ids[j]]);
      }
      return pairs;
    },
  };
}
