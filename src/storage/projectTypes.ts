// The records of the local project store, and the part of a saved project that storage reads.
// The project model owns the full bundle; storage only names the fields it touches, so any
// bundle built by the model fits these views unchanged.

/** One record of an attachment list: storage reads only where its bytes live. */
export interface AttachmentRef {
  id?: string;
  blobId?: string | null;
  mime?: string | null;
}

export interface RevisionRef {
  id: string;
  restoredFrom?: string | null;
}

export interface AuditEventRef {
  id?: string;
  target?: { type?: string; id?: string } | null;
  meta?: Record<string, unknown> | null;
}

/** The saved project as storage sees it: the lists it remaps or counts, everything else opaque. */
export interface BundleView {
  devices: ReadonlyArray<unknown>;
  connections?: ReadonlyArray<unknown>;
  attachments?: ReadonlyArray<AttachmentRef>;
  revisions?: ReadonlyArray<RevisionRef>;
  auditEvents?: ReadonlyArray<AuditEventRef>;
}

export type CloudAccessRole = 'owner' | 'org-admin' | 'editor' | 'viewer' | 'technician';

export interface CloudLink {
  cloudProjectId: string;
  cloudRevision: number | null;
  cloudOwnerId: string | null;
  cloudOrganizationId?: string | null;
  cloudClientId?: string | null;
  cloudSavedAt: number | null;
  cloudLinkedUserId: string | null;
  cloudAccessRole: CloudAccessRole | string | null;
}

export const CLOUD_LINK_FIELDS = [
  'cloudProjectId',
  'cloudRevision',
  'cloudOwnerId',
  'cloudOrganizationId',
  'cloudClientId',
  'cloudSavedAt',
  'cloudLinkedUserId',
  'cloudAccessRole',
] as const;

export interface SyncMarkers {
  cloudDirty?: boolean;
  syncStatus?: string;
  lastSyncError?: string | null;
  localChangeVersion?: number;
  pendingEntityDirtyKeys?: string[];
  pendingEntityDeletedKeys?: string[];
  pendingEntityMetaDirty?: boolean;
  /** The version of each pending key; a key without one (older records) reads 0. */
  pendingEntityVersions?: Record<string, number>;
  pendingEntityMetaVersion?: number;
  pendingChangeCategories?: string[];
}

export interface ProjectMeta extends Partial<CloudLink>, SyncMarkers {
  id: string;
  name: string;
  createdAt: number;
  updatedAt: number;
  ownerUserId?: string;
  agentProposalId?: string;
}

export interface ProjectDataRecord<B = unknown> {
  id: string;
  data: B;
}

export const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

export const isBundleLike = (value: unknown): value is BundleView =>
  isRecord(value) && Array.isArray(value.devices);
