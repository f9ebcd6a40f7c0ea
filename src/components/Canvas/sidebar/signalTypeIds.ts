import { slugOf } from '../../../utils/slug';

/** The id of a new custom signal type: the name's slug, or "tipo-1" without one; a taken id tries the next counter value. */
export function newSignalTypeId(name: string, taken: (id: string) => boolean): string {
  const slug = slugOf(name);
  const base = slug || 'tipo';
  let counter = 1;
  let id = slug || `${base}-${counter}`;
  while (taken(id)) {
    counter += 1;
    id = `${base}-${counter}`;
  }
  return id;
}
