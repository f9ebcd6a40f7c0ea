import { describe, expect, it } from 'vitest';
import type { ProjectMeta } from '../../../storage';
import { cloudStatusOf } from './cloudStatus';

const ME = 'user-me';
const linked: ProjectMeta = { id: 'p1', name: 'P', createdAt: 1, updatedAt: 100, cloudProjectId: 'c1', cloudLinkedUserId: ME, cloudRevision: 3, cloudAccessRole: 'editor', cloudSavedAt: 200, cloudDirty: false };
const cloudAt = (revision: number) => new Map([['c1', { cloudRevision: revision }]]);
const loaded = [{}];

// One row per rule, then the pairs where an earlier rule wins over a later one that also applies.
const cases: Array<[string, Partial<ProjectMeta>, ReturnType<typeof cloudAt> | null, string | null, Record<string, string>, string | null]> = [
  ['1 a row error', {}, cloudAt(3), null, { p1: 'x' }, 'error'],
  ['2 the row is busy', {}, cloudAt(3), 'p1', {}, 'saving'],
  ['3 linked to another account', { cloudLinkedUserId: 'other' }, cloudAt(3), null, {}, 'local-only'],
  ['3 no link at all', { cloudProjectId: undefined }, cloudAt(3), null, {}, 'local-only'],
  ['3 older record linked by owner', { cloudLinkedUserId: undefined, cloudOwnerId: ME }, cloudAt(3), null, {}, 'synced'],
  ['4 cloud list not loaded', {}, null, null, {}, null],
  ['5 cloud row missing', {}, new Map(), null, {}, 'cloud-missing'],
  ['6 viewer, same revision', { cloudAccessRole: 'viewer', cloudDirty: true }, cloudAt(3), null, {}, 'read-only'],
  ['6 viewer, newer cloud', { cloudAccessRole: 'viewer' }, cloudAt(4), null, {}, 'cloud-newer'],
  ['7 dirty flag', { cloudDirty: true }, cloudAt(3), null, {}, 'local-dirty'],
  ['7 no flag, changed after the save', { cloudDirty: undefined, updatedAt: 300 }, cloudAt(3), null, {}, 'local-dirty'],
  ['7 no flag, never saved', { cloudDirty: undefined, cloudSavedAt: undefined }, cloudAt(3), null, {}, 'local-dirty'],
  ['7 flag false wins over the dates', { cloudDirty: false, updatedAt: 300 }, cloudAt(3), null, {}, 'synced'],
  ['8 newer cloud', {}, cloudAt(4), null, {}, 'cloud-newer'],
  ['9 synced', {}, cloudAt(3), null, {}, 'synced'],
  ['1 over 2', {}, cloudAt(3), 'p1', { p1: 'x' }, 'error'],
  ['2 over 3', { cloudLinkedUserId: 'other' }, cloudAt(3), 'p1', {}, 'saving'],
  ['3 over 4', { cloudLinkedUserId: 'other' }, null, null, {}, 'local-only'],
  ['4 over 5', {}, null, null, {}, null],
  ['5 over 6', { cloudAccessRole: 'viewer' }, new Map(), null, {}, 'cloud-missing'],
  ['6 over 7: a viewer is never dirty', { cloudAccessRole: 'viewer', cloudDirty: true }, cloudAt(4), null, {}, 'cloud-newer'],
  ['7 over 8', { cloudDirty: true }, cloudAt(4), null, {}, 'local-dirty'],
];

describe('the cloud status of a local project', () => {
  it.each(cases)('%s', (_rule, changes, cloudById, busyId, rowErrors, status) => {
    const project = { ...linked, ...changes };
    expect(cloudStatusOf(project, cloudById ?? new Map(), cloudById ? loaded : null, ME, busyId, rowErrors)).toBe(status);
  });
});
