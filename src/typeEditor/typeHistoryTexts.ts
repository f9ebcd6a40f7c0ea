// What the type history shows: the differences between two versions in words, and the question
// asked before an old version replaces the live type.
import { translate, translatePlural } from '../i18n';
import { diffTypeSnapshots, isEmptyTypeDiff, type FieldChange } from '../library/typeSnapshots';
import type { Port } from '../library/types';
import { portRemovalImpact } from '../project/portUsage';
import type { Connection, Device, KitInstance } from '../project/records';

// Built when asked, so each label follows the interface language of the moment.
const fieldLabels = (): Readonly<Record<string, string>> => ({
  name: translate('Nome'),
  manufacturer: translate('Marca'),
  model: translate('Modello'),
  partNumber: translate('Codice prodotto'),
  category: translate('Categoria'),
  description: translate('Descrizione'),
  color: translate('Colore'),
  textColor: translate('Colore testo'),
  borderColor: translate('Colore bordo'),
  borderWidth: translate('Spessore bordo'),
  icon: translate('Icona'),
  isSwitch: translate('È uno switch'),
  width: translate('Larghezza'),
  height: translate('Altezza'),
  ru: translate('RU'),
  physicalWidthMm: translate('Larghezza (mm)'),
  physicalHeightMm: translate('Altezza (mm)'),
  physicalDepthMm: translate('Profondità (mm)'),
  wattsMax: translate('Potenza max'),
  poeSupplyWatts: translate('PoE erogato'),
  poeDrawWatts: translate('PoE assorbito'),
});

export const historyFieldLabel = (field: string): string => fieldLabels()[field] ?? field;

export type TypeVersionDiffText =
  | { kind: 'first'; text: string }
  | { kind: 'same'; text: string }
  | { kind: 'changes'; sections: Array<{ title: string; lines: string[] }> };

const plainValue = (value: unknown) => (value === null || value === undefined || value === '' ? '—' : String(value));
const jsonValue = (value: unknown) => (value === null || value === undefined ? '—' : JSON.stringify(value));
const changeLine = (change: FieldChange, show: (value: unknown) => string) => `${historyFieldLabel(change.field)}: ${show(change.before)} → ${show(change.after)}`;

function portNames(snapshot: Record<string, unknown>): Map<string, string> {
  const ports = Array.isArray(snapshot.ports) ? (snapshot.ports as Array<Partial<Port>>) : [];
  return new Map(ports.filter((p) => p && typeof p.id === 'string').map((p) => [p.id as string, typeof p.label === 'string' && p.label ? p.label : (p.id as string)]));
}

export function typeVersionDiffText(previous: Record<string, unknown> | null, snapshot: Record<string, unknown>): TypeVersionDiffText {
  if (!previous) return { kind: 'first', text: translate('Prima versione registrata — nessun confronto disponibile.') };
  const diff = diffTypeSnapshots(previous, snapshot);
  if (isEmptyTypeDiff(diff)) return { kind: 'same', text: translate('Nessuna modifica rispetto alla versione precedente.') };
  const before = portNames(previous);
  const after = portNames(snapshot);
  const sections: Array<{ title: string; lines: string[] }> = [];
  const { added, removed, changed } = diff.portChanges;
  const portLines = [
    ...added.map((id) => `+ ${after.get(id) ?? id}`),
    ...removed.map((id) => `− ${before.get(id) ?? id}`),
    ...changed.map((c) => `~ ${after.get(c.id) ?? c.id}: ${c.changedFields.join(', ')}`),
  ];
  if (portLines.length) sections.push({ title: translate('Porte'), lines: portLines });
  if (diff.powerChanges.length) sections.push({ title: translate('Potenza'), lines: diff.powerChanges.map((c) => changeLine(c, plainValue)) });
  if (diff.dimensionChanges.length) sections.push({ title: translate('Dimensioni'), lines: diff.dimensionChanges.map((c) => changeLine(c, plainValue)) });
  if (diff.metadataChanges.length) sections.push({ title: translate('Dati'), lines: diff.metadataChanges.map((c) => changeLine(c, jsonValue)) });
  if (diff.compositeChanges) sections.push({ title: '', lines: [translate('Composizione kit modificata.')] });
  return { kind: 'changes', sections };
}

export interface OpenProjectUse {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  kitInstances: ReadonlyArray<KitInstance>;
}

/** The question before restoring `version`; `project` is absent outside a project. */
export function restoreVersionQuestion(typeId: string, version: number, snapshot: Record<string, unknown>, project: OpenProjectUse | null): string {
  let usage = '';
  let warning = '';
  if (project) {
    const deviceCount = project.devices.filter((d) => d.typeId === typeId).length;
    const kitCount = project.kitInstances.filter((k) => k.productTypeId === typeId).length;
    if (deviceCount === 0 && kitCount === 0) usage = translate('Nessun dispositivo nel progetto usa attualmente questo tipo.');
    else {
      const devices = translatePlural(deviceCount, '{n} dispositivo', '{n} dispositivi');
      const kits = kitCount > 0 ? ' ' + translate('e {n} kit', { n: kitCount }) : '';
      usage = translatePlural(deviceCount, '{0}{1} nel progetto usa questo tipo.', '{0}{1} nel progetto usano questo tipo.', [devices, kits]);
    }
    const ports = Array.isArray(snapshot.ports) ? (snapshot.ports as Port[]) : [];
    const missing = portRemovalImpact(project.devices as Device[], project.connections as Connection[], typeId, ports).connectionCount;
    if (missing > 0) {
      warning =
        ' ' +
        translatePlural(
          missing,
          'ATTENZIONE: {n} connessione fa riferimento a porte che non esistono nella versione scelta — dopo il ripristino potrebbe richiedere un remap (Project Health la segnalerà).',
          'ATTENZIONE: {n} connessioni fanno riferimento a porte che non esistono nella versione scelta — dopo il ripristino potrebbero richiedere un remap (Project Health le segnalerà).',
        );
    }
  }
  return translate('Ripristinare la versione {0}? {1}{2}', [version, usage, warning]).trimEnd();
}
