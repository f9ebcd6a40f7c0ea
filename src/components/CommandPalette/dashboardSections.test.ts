import { afterEach, describe, expect, it, vi } from 'vitest';
import { availableSection, isSectionAvailable, type DashboardSection } from './dashboardSections';

const runtime = vi.hoisted(() => ({ desktop: false, store: false }));
vi.mock('../../utils/runtimeInfo', () => ({
  isDesktop: () => runtime.desktop,
  isStoreBuild: () => runtime.store,
}));

afterEach(() => {
  runtime.desktop = false;
  runtime.store = false;
});

describe('dashboard sections', () => {
  it.each<[string, boolean, boolean, boolean]>([
    // section, desktop, store build, shown
    ['updates', true, false, true],
    ['updates', false, false, false],
    ['updates', true, true, false],
    ['preferences', false, false, true],
    ['support', false, false, true],
    ['nowhere', false, false, false],
  ])('%s in a desktop app %s, store build %s: available %s', (section, desktop, store, shown) => {
    runtime.desktop = desktop;
    runtime.store = store;
    expect(isSectionAvailable(section)).toBe(shown);
    expect(availableSection(section as DashboardSection)).toBe(shown ? section : 'projects');
  });
});
