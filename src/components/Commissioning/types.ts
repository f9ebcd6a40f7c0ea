// The records of site work as the commissioning actions write them. Projects from older or foreign
// files may hold anything in these places, so every reader takes the loose project records and
// checks each field it uses.

import { linkKey } from '../../project/cables/segments';

/** The acting user of a change; null when nobody is signed in. */
export type StampUser = { id: string | null; name: string } | null;

export type LinkType = 'device' | 'connection' | 'rack' | 'zone';
export type ObjectType = LinkType | 'issue';

export interface ObjectRef {
  type: string;
  id: string;
}

/** Lists and indexes key an object by its type, a colon and its id. */
export const objectKey = (ref: ObjectRef): string => linkKey(ref.type, ref.id);

export type CableTestResult = 'pass' | 'fail' | 'not_tested';

export interface Measurement {
  label: string;
  value: string;
  unit: string;
}

export type CableTestRecord = {
  id: string;
  /** null: the whole cable; "primary": the main run; else the key of one branch. */
  target: string | null;
  result: CableTestResult;
  method: string;
  methodLabel: string;
  measurements: Measurement[];
  note: string;
  testedAt: unknown;
  testedBy: unknown;
};

export interface IssueComment {
  id: string;
  text: string;
  at: unknown;
  by: unknown;
}

export interface IssueHistoryEntry {
  at: unknown;
  by: unknown;
  kind: 'created' | 'status' | 'priority' | 'assignee' | 'title';
  from?: string;
  to?: string;
}

export interface IssueRecord {
  id: string;
  number: number;
  title: string;
  description: string;
  status: string;
  priority: string;
  assignee: string;
  links: ObjectRef[];
  createdAt: unknown;
  createdBy: unknown;
  updatedAt: unknown;
  resolvedAt: unknown;
  comments: IssueComment[];
  history: IssueHistoryEntry[];
  [extra: string]: unknown;
}

export interface AttachmentRecord {
  id: string;
  parent: ObjectRef;
  name: string;
  mimeType: string;
  size: number | null;
  caption: string;
  blobId: string;
  createdAt: unknown;
  createdBy: unknown;
  [extra: string]: unknown;
}

/** What keeps a device from being commissioned or a cable from being verified. */
export interface Blocker {
  code: string;
  message: string;
  ref?: ObjectRef;
}

/** The largest file that can be attached: 25 MiB, that size included. */
export const MAX_ATTACHMENT_BYTES = 26_214_400;
