// Moving a cloud project between the personal space and organizations. Where a project lives
// decides who may open it, which device library its types come from and which client it may
// carry, so a move is analysed first and every refusal comes before anything is written: the
// source membership, the custom signal types, then the library carry-over, and only then the
// atomic move on the backend and the relink of the local copies.
import { translate, translatePlural } from '../../i18n';
import { carryOverCounts, carryOverSummary, isEmptyCarryOverPlan, type CarryOverPlan, type CarryOverResult } from '../../library/transfer/carryOver';
import { signalTypeIdsUsed, typeIdsUsedByProjects } from '../../library/transfer/projectTypeIds';
import { diffSignalTypes } from '../../library/transfer/scopeReads';
import type { EntryData } from '../../library/sync/entries';
import { CloudError } from './cloudError';
import { libraryScopeOf } from './saveToCloud';

export interface Person {
  userId: string;
  email: string;
}

/** A scope's definition of a port (signal) type: its label and the fields compared between scopes. */
export interface ScopeSignalType {
  label: unknown;
  data: EntryData;
}

export type CarryOverSummary = ReturnType<typeof carryOverSummary>;

type Bundle = Readonly<Record<string, unknown>>;

/** Every operation a move uses; replaced as a whole by tests and by hosts without a backend. */
export interface MoveService {
  listProjectMembers(cloudProjectId: string): Promise<Person[]>;
  listOrganizationMembers(organizationId: string): Promise<Person[]>;
  moveProjectAtomic(cloudProjectId: string, organizationId: string | null, clientId: string | null): Promise<{ removedMembers: string[] }>;
  isOrganizationMember(organizationId: string): Promise<boolean>;
  /** The cloud bundle, then the bundle of every local copy linked to the project. */
  loadProjectBundles(cloudProjectId: string): Promise<Bundle[]>;
  /** Sends pending library changes now. */
  flushLibrary(): Promise<unknown>;
  planCarryOver(request: { typeIds: ReadonlyArray<string>; sourceScope: string; destScope: string }): Promise<CarryOverPlan>;
  applyCarryOver(destScope: string, plan: CarryOverPlan): Promise<CarryOverResult>;
  fetchScopeSignalTypes(scope: string, ids: ReadonlyArray<string>): Promise<ReadonlyMap<string, ScopeSignalType>>;
  isCustomSignalType(id: string): boolean;
}

export interface OrganizationChoice {
  id: string;
  name: string;
  role: string;
}

export interface MoveDestination {
  organizationId: string | null;
  name: string;
}

/** Where a project can go: the personal space when it is in an organization, then the organizations the user manages. */
export function moveDestinations(organizations: readonly OrganizationChoice[], currentOrganizationId: string | null): MoveDestination[] {
  const destinations: MoveDestination[] = currentOrganizationId ? [{ organizationId: null, name: translate('Progetto personale') }] : [];
  for (const org of organizations) {
    if (org.id !== currentOrganizationId && (org.role === 'owner' || org.role === 'admin')) destinations.push({ organizationId: org.id, name: org.name });
  }
  return destinations;
}

/** The people sharing the project who are not members of the destination; the owner never is among them. */
export function membersLosingAccess(projectMembers: readonly Person[], destinationMembers: readonly Person[] | null, ownerId: string): Person[] {
  const staying = new Set((destinationMembers ?? []).map((m) => m.userId));
  return projectMembers.filter((m) => m.userId !== ownerId && !staying.has(m.userId));
}

const scopesOf = (request: MoveRequest) => ({
  sourceScope: libraryScopeOf({ organizationId: request.sourceOrganizationId, ownerId: request.ownerId }),
  destScope: libraryScopeOf({ organizationId: request.destinationOrganizationId, ownerId: request.ownerId }),
});
const EMPTY_CARRY_OVER: CarryOverSummary = { customTypes: [], fixes: 0, unresolvedToday: 0, conflicts: [] };
const textOr = (value: unknown): string | null => (typeof value === 'string' && value.trim() !== '' ? value : null);

export interface SignalTypeCheck {
  missing: Array<{ id: string; name: string }>;
  diverged: Array<{ id: string; name: string; fields: string[] }>;
}

/** Custom signal types the bundles use that the destination lacks, or defines otherwise. */
export async function checkSignalTypes(bundles: ReadonlyArray<Bundle>, sourceScope: string, destScope: string, service: MoveService): Promise<SignalTypeCheck> {
  const custom = signalTypeIdsUsed(...bundles).filter((id) => service.isCustomSignalType(id)).sort();
  if (custom.length === 0) return { missing: [], diverged: [] };
  const [source, dest] = await Promise.all([service.fetchScopeSignalTypes(sourceScope, custom), service.fetchScopeSignalTypes(destScope, custom)]);
  const check: SignalTypeCheck = { missing: [], diverged: [] };
  for (const id of custom) {
    const here = source.get(id);
    const there = dest.get(id);
    if (here && !there) check.missing.push({ id, name: textOr(here.label) ?? id });
    else if (here && there) {
      const fields = diffSignalTypes(here.data, there.data);
      if (fields.length > 0) check.diverged.push({ id, name: textOr(there.label) ?? textOr(here.label) ?? id, fields });
    }
  }
  return check;
}

export interface MoveRequest {
  cloudProjectId: string;
  ownerId: string;
  sourceOrganizationId: string | null;
  destinationOrganizationId: string | null;
}

export interface MoveAnalysis {
  losing: Person[];
  carryOver: CarryOverSummary;
  signalTypesMissing: Array<{ id: string; name: string }>;
  signalTypesDiverged: Array<{ id: string; name: string; fields: string[] }>;
  sourceNotMember: boolean;
}

export async function analyzeProjectMove(request: MoveRequest, service: MoveService): Promise<MoveAnalysis> {
  const { cloudProjectId, ownerId, sourceOrganizationId, destinationOrganizationId } = request;
  if (sourceOrganizationId && !(await service.isOrganizationMember(sourceOrganizationId))) {
    return { losing: [], carryOver: EMPTY_CARRY_OVER, signalTypesMissing: [], signalTypesDiverged: [], sourceNotMember: true };
  }
  // Only the library reads below need the flush done; the members and bundles load meanwhile.
  const flushed = service.flushLibrary().catch(() => undefined);
  const [projectMembers, destinationMembers, bundles] = await Promise.all([
    service.listProjectMembers(cloudProjectId),
    destinationOrganizationId ? service.listOrganizationMembers(destinationOrganizationId) : Promise.resolve(null),
    service.loadProjectBundles(cloudProjectId),
  ]);
  await flushed;
  const { sourceScope, destScope } = scopesOf(request);
  const [plan, signals] = await Promise.all([
    service.planCarryOver({ typeIds: typeIdsUsedByProjects(...bundles), sourceScope, destScope }),
    checkSignalTypes(bundles, sourceScope, destScope, service),
  ]);
  return {
    losing: membersLosingAccess(projectMembers, destinationMembers, ownerId),
    carryOver: carryOverSummary(plan),
    signalTypesMissing: signals.missing,
    signalTypesDiverged: signals.diverged,
    sourceNotMember: false,
  };
}

export const notMemberText = () =>
  translate(
    "Non fai più parte dell'organizzazione in cui si trova il progetto, quindi non posso verificare i suoi tipi personalizzati (dispositivi e segnali) e non lo sposto. Chiedi a un amministratore di riaggiungerti all'organizzazione.",
  );

export const missingSignalTypesText = (names: readonly string[]) =>
  translate(
    'Il progetto usa tipi di segnale personalizzati che la libreria di destinazione non ha: {0}. Aggiungili alla libreria di destinazione (stesso nome) e riprova: non lo sposto così.',
    [names.join(', ')],
  );

export interface MoveResult {
  removedCount: number;
  clientAssigned: boolean;
  carried: { types: number; fixes: number; imagesNotCarried: number; conflicts: Array<{ id: string; name: string }> };
}

export async function moveProjectWithCarryOver(request: MoveRequest & { clientId: string | null }, service: MoveService): Promise<MoveResult> {
  const { cloudProjectId, sourceOrganizationId, destinationOrganizationId, clientId } = request;
  if (sourceOrganizationId && !(await service.isOrganizationMember(sourceOrganizationId))) throw new CloudError(notMemberText(), 'conflict');
  await service.flushLibrary().catch(() => undefined);
  const bundles = await service.loadProjectBundles(cloudProjectId);
  const { sourceScope, destScope } = scopesOf(request);
  const signals = await checkSignalTypes(bundles, sourceScope, destScope, service);
  if (signals.missing.length > 0) throw new CloudError(missingSignalTypesText(signals.missing.map((t) => t.name)), 'conflict');
  const plan = await service.planCarryOver({ typeIds: typeIdsUsedByProjects(...bundles), sourceScope, destScope });
  const carried = { types: 0, fixes: 0, imagesNotCarried: 0, conflicts: plan.conflicts };
  if (!isEmptyCarryOverPlan(plan)) {
    const result = await service.applyCarryOver(destScope, plan);
    // Entries already written stay in the destination: a later attempt finds them there.
    if (result.failed.length > 0) {
      throw new CloudError(
        translatePlural(
          result.failed.length,
          'Impossibile copiare la libreria nella destinazione ({n} voce). Il progetto non è stato spostato.',
          'Impossibile copiare la libreria nella destinazione ({n} voci). Il progetto non è stato spostato.',
        ),
        'server',
      );
    }
    Object.assign(carried, carryOverCounts(plan, result));
  }
  const assignedClient = destinationOrganizationId ? clientId : null;
  const { removedMembers } = await service.moveProjectAtomic(cloudProjectId, destinationOrganizationId, assignedClient);
  return { removedCount: removedMembers.length, clientAssigned: assignedClient !== null, carried };
}

export function carryOverText(carried: { types: number; fixes: number; imagesNotCarried: number }): string {
  const parts: string[] = [];
  if (carried.types > 0) parts.push(translatePlural(carried.types, 'un tipo dispositivo personalizzato', '{n} tipi dispositivo personalizzati'));
  if (carried.fixes > 0) parts.push(translatePlural(carried.fixes, 'una modifica ai dispositivi', '{n} modifiche ai dispositivi'));
  const texts: string[] = [];
  if (parts.length > 0) texts.push(translate('Copiati nella libreria di destinazione: {0}.', [parts.join(' e ')]));
  if (carried.imagesNotCarried > 0) {
    texts.push(
      translatePlural(
        carried.imagesNotCarried,
        'Un’immagine prodotto non è stata copiata: ricaricala dall’editor del prodotto.',
        '{n} immagini prodotto non sono state copiate: ricaricale dall’editor del prodotto.',
      ),
    );
  }
  return texts.join(' ');
}

export function portConflictText(conflicts: ReadonlyArray<{ name: string }>): string {
  if (conflicts.length === 0) return '';
  return translate(
    'Per {0} la libreria di destinazione ha già una definizione con meno porte di quelle usate dai cavi del progetto. Quelle porte non vengono copiate: i cavi restano e dal Project Health potrai ripristinarle nella libreria.',
    [conflicts.map((c) => c.name).join(', ')],
  );
}

export const removedAccessText = (count: number) => (count > 0 ? translatePlural(count, 'Un accesso condiviso rimosso.', '{n} accessi condivisi rimossi.') : '');

/** Every local copy linked to the project takes its new place; how many. */
export type Relink = (cloudProjectId: string, place: { organizationId: string | null; clientId: string | null }) => Promise<number>;

export async function moveCloudProject(
  request: MoveRequest & { clientId: string | null; projectName: string; destinationName: string },
  service: MoveService,
  relink: Relink,
): Promise<{ ok: boolean; message: string }> {
  let result: MoveResult;
  try {
    result = await moveProjectWithCarryOver(request, service);
  } catch (error) {
    return { ok: false, message: error instanceof CloudError ? error.message : translate('Spostamento non riuscito.') };
  }
  let relinkFailed = false;
  try {
    await relink(request.cloudProjectId, { organizationId: request.destinationOrganizationId, clientId: result.clientAssigned ? request.clientId : null });
  } catch {
    relinkFailed = true;
  }
  const message = [
    translate('"{0}" spostato in {1}.', [request.projectName, request.destinationName]),
    carryOverText(result.carried),
    portConflictText(result.carried.conflicts),
    removedAccessText(result.removedCount),
    relinkFailed ? translate('La copia locale non è stata aggiornata: riapri la lista dei progetti.') : '',
  ];
  return { ok: true, message: message.filter(Boolean).join(' ') };
}

/** "Copia libreria": the carry-over alone, from the source library to the destination, without moving. */
export async function copyProjectLibrary(
  request: { cloudProjectId: string; sourceScope: string; destScope: string },
  service: MoveService,
): Promise<{ ok: boolean; message: string }> {
  await service.flushLibrary().catch(() => undefined);
  const bundles = await service.loadProjectBundles(request.cloudProjectId);
  const plan = await service.planCarryOver({ typeIds: typeIdsUsedByProjects(...bundles), sourceScope: request.sourceScope, destScope: request.destScope });
  const conflicts = portConflictText(plan.conflicts);
  if (isEmptyCarryOverPlan(plan)) return { ok: true, message: conflicts || translate('La libreria di destinazione ha già tutto quello che il progetto usa.') };
  const result = await service.applyCarryOver(request.destScope, plan);
  if (result.failed.length > 0) {
    return {
      ok: false,
      message: translatePlural(result.failed.length, 'Copia non completa: {n} voce non scritta. Riprova.', 'Copia non completa: {n} voci non scritte. Riprova.'),
    };
  }
  return { ok: true, message: [carryOverText(carryOverCounts(plan, result)), conflicts].filter(Boolean).join(' ') };
}
