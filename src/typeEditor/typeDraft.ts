// The draft of a library type edited on its own page: which of its fields really differ from the
// live type, and whether the type as shown may be saved at all.
import { translate } from '../i18n';
import type { DeviceType } from '../library/types';
import { validateCompositeType } from '../project/kits';
import { canonicalEqual } from '../storage/canonicalJson';

/** Fields the user changed, each with its new value (undefined removes the field). */
export type TypeDraft = Readonly<Record<string, unknown>>;

/** The draft's fields whose value differs from the live type's; a field changed back drops out. */
export function draftChanges(live: DeviceType, draft: TypeDraft): Record<string, unknown> {
  const current = live as unknown as Record<string, unknown>;
  const changes: Record<string, unknown> = {};
  for (const field of Object.keys(draft)) {
    if (!canonicalEqual(draft[field] ?? null, current[field] ?? null)) changes[field] = draft[field];
  }
  return changes;
}

/** The live type as the draft shows it. */
export const shownType = (live: DeviceType, draft: TypeDraft): DeviceType => ({ ...live, ...draft, id: live.id }) as DeviceType;

/** The kit editor's own switch: a type with a composition list (even an empty one) is edited as a kit. */
export const isKitDraft = (type: Pick<DeviceType, 'compositeComponents'>): boolean => Array.isArray(type.compositeComponents);

/** Texts that stop a save before anything is written. */
export function validateTypeDraft(type: DeviceType, allTypes: ReadonlyArray<DeviceType>): string[] {
  const errors: string[] = [];
  if (typeof type.name !== 'string' || type.name.trim() === '') errors.push(translate('Il nome del dispositivo è obbligatorio.'));
  if (isKitDraft(type) && !validateCompositeType(type, allTypes).valid) {
    errors.push(translate('La definizione del prodotto composito non è valida: correggi i componenti segnalati.'));
  }
  return errors;
}
