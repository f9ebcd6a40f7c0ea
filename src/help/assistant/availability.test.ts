import { describe, expect, it } from 'vitest';
import type { HelpFeature } from '../catalogue';
import { featureAvailability, type LiveContext } from './availability';

const startPage: LiveContext = { isDesktop: false, isStoreBuild: false, signedIn: true, inProject: false, organization: false, ownerOrAdmin: false, sectionAvailable: (s) => s !== 'updates' };
const inProject: LiveContext = { isDesktop: false, isStoreBuild: false, signedIn: true, inProject: true, organization: false, ownerOrAdmin: false, cloudProject: false, projectOwner: false, can: (p) => p === 'edit' };
const at = (destination: HelpFeature['destination'], requires: HelpFeature['requires'] = []) => ({ destination, requires });

describe('whether a feature can be opened from here', () => {
  it.each([
    ['a project view from the start page', at({ scope: 'project', view: 'rack' }), startPage, { kind: 'none', note: 'open-project' }],
    ['the export menu in a project', at({ scope: 'project' }), inProject, { kind: 'none', note: 'no-view' }],
    ['a start-page section from a project', at({ scope: 'dashboard', section: 'profile' }), inProject, { kind: 'none', note: 'other-screen' }],
    ['an open view', at({ scope: 'project', view: 'rack' }, ['can:edit']), inProject, { kind: 'go', action: { type: 'project', view: 'rack' } }],
    ['a role that denies', at({ scope: 'project', view: 'history' }, ['can:revision.create', 'cloud-project']), inProject, { kind: 'blocked', tags: ['can:revision.create', 'cloud-project'] }],
    ['updates on the web, blocked once', at({ scope: 'dashboard', section: 'updates' }, ['desktop']), startPage, { kind: 'blocked', tags: ['desktop'] }],
    ['updates on the web without tags', at({ scope: 'dashboard', section: 'updates' }), startPage, { kind: 'blocked', tags: ['desktop'] }],
    ['updates in the store edition', at({ scope: 'dashboard', section: 'updates' }), { ...startPage, isDesktop: true, isStoreBuild: true }, { kind: 'blocked', tags: ['not-store-build'] }],
    ['projects.move on the start page', at({ scope: 'dashboard', section: 'projects' }, ['signed-in', 'project-owner']), startPage, { kind: 'go', action: { type: 'dashboard', section: 'projects' } }],
    ['projects.move signed out', at({ scope: 'dashboard', section: 'projects' }, ['signed-in', 'project-owner']), { ...startPage, signedIn: false }, { kind: 'blocked', tags: ['signed-in'] }],
    ['an unknown tag', at({ scope: 'dashboard', section: 'projects' }, ['beta' as never]), startPage, { kind: 'blocked', tags: ['beta'] }],
  ])('%s', (_, feature, live, expected) => expect(featureAvailability(feature, live)).toEqual(expected));
});
