// Small helpers shared by views that have nothing else in common.
import { translate } from '../i18n';

export interface DeviceTypeText {
  name?: string;
  partNumber?: string;
  manufacturer?: string;
  model?: string;
}

export function matchesDeviceTypeQuery(type: DeviceTypeText, query: string): boolean {
  const q = query.trim().toLowerCase();
  if (!q) return true;
  return [type.name, type.partNumber, type.manufacturer, type.model].some((field) => (field ?? '').toLowerCase().includes(q));
}

/** The message of a cloud error (its name marks it), else the caller's own text. */
export function cloudErrorMessage(error: unknown, fallback: string): string {
  if (error instanceof Error && error.name === 'CloudError' && error.message) return error.message;
  return fallback;
}

export interface CloudLinkMeta {
  cloudProjectId?: string | null;
  cloudLinkedUserId?: string | null;
  cloudOwnerId?: string | null;
  cloudAccessRole?: string | null;
}

export function isLinkedToUser(meta: CloudLinkMeta, userId: string): boolean {
  if (!meta.cloudProjectId) return false;
  // Older records know only the cloud owner.
  if (meta.cloudLinkedUserId === undefined || meta.cloudLinkedUserId === null) return meta.cloudOwnerId === userId;
  return meta.cloudLinkedUserId === userId;
}

export function changedAccessRole(meta: CloudLinkMeta, cloudRow: { accessRole?: string | null }, userId: string): string | null {
  if (!isLinkedToUser(meta, userId) || !cloudRow.accessRole) return null;
  return cloudRow.accessRole !== meta.cloudAccessRole ? cloudRow.accessRole : null;
}

export type OrphanPortCase =
  | { kind: 'historical'; label?: string | null; portId: string; portType?: string | null }
  | { kind: 'unknown'; portId: string }
  | { kind: 'type-unavailable' };

/** Why a cable end sits on a port that the device's current type no longer has. */
export function orphanPortMessage(orphan: OrphanPortCase): string {
  switch (orphan.kind) {
    case 'historical':
      return translate('era collegato a {0}{1} — porta non più presente nel tipo attuale', [
        orphan.label || orphan.portId,
        orphan.portType ? ` (${orphan.portType})` : '',
      ]);
    case 'unknown':
      return translate('porta con id {0} non presente nel tipo attuale — nome originale non registrato nel progetto', [orphan.portId]);
    case 'type-unavailable':
      return translate('tipo dispositivo non disponibile in questa libreria — le porte non sono verificabili (non è una porta persa)');
  }
}
