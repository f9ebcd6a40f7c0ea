import { describe, expect, it } from 'vitest';
import { projectShellBridge } from './projectShellBridge';

describe('project shell bridge', () => {
  it('keeps a newer publisher when an older one cleans up late', async () => {
    const removeOld = projectShellBridge.publishShell({ activeId: () => 'old', open: () => true });
    const removeNew = projectShellBridge.publishShell({ activeId: () => 'new', open: (id) => id === 'p1' });
    removeOld();
    expect(projectShellBridge.available).toBe(true);
    expect(projectShellBridge.activeId()).toBe('new');
    expect([await projectShellBridge.open('p1'), await projectShellBridge.open('p2')]).toEqual([true, false]);
    removeNew();
    expect([projectShellBridge.available, projectShellBridge.activeId(), await projectShellBridge.open('p1')]).toEqual([false, null, false]);
  });

  it('answers false for a shell that throws, and leaves only through a published way out', async () => {
    const remove = projectShellBridge.publishShell({ activeId: () => null, open: () => Promise.reject(new Error('unreadable')) });
    expect(await projectShellBridge.open('p1')).toBe(false);
    remove();
    expect(projectShellBridge.leave()).toBe(false);
    const left: string[] = [];
    const removeLeave = projectShellBridge.publishLeave(() => left.push('left'));
    expect(projectShellBridge.leave()).toBe(true);
    removeLeave();
    expect([projectShellBridge.leave(), left]).toEqual([false, ['left']]);
  });
});
