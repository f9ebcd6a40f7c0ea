import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { CollaborationPresenceContext, useCollaboratorLock, type CollaborationPresence, type EntityRef } from './collaboratorLock';
import { CollaboratorEditBanner } from './collaboratorGuards';

afterEach(cleanup);

function presence(editing: Record<string, number>) {
  const listeners = new Set<() => void>();
  const value: CollaborationPresence & { set: (key: string, n: number) => void } = {
    remoteEditorCount: (e) => editing[`${e.type}:${e.id}`] ?? 0,
    subscribe: (l) => (listeners.add(l), () => listeners.delete(l)),
    overrideEditIntent: vi.fn(),
    endEditIntent: vi.fn(),
    set: (key, n) => {
      editing[key] = n;
      listeners.forEach((l) => l());
    },
  };
  return value;
}

function PropertiesForm({ entity }: { entity: EntityRef }) {
  const lock = useCollaboratorLock(entity);
  return (
    <>
      <CollaboratorEditBanner editorCount={lock.editors} overridden={lock.overridden} onOverride={lock.onOverride} />
      <fieldset disabled={lock.locked} data-testid="form" />
    </>
  );
}

const wrap = (value: CollaborationPresence, children: ReactNode) => <CollaborationPresenceContext.Provider value={value}>{children}</CollaborationPresenceContext.Provider>;

describe('useCollaboratorLock', () => {
  it('locks while two others edit the device, until "Modifica comunque", and again for another device', () => {
    const p = presence({ 'device:d1': 2, 'device:d2': 1 });
    const { rerender } = render(wrap(p, <PropertiesForm entity={{ type: 'device', id: 'd1' }} />));
    expect(screen.getByRole('status').textContent).toContain('2 collaboratori stanno modificando questo oggetto');
    expect((screen.getByTestId('form') as HTMLFieldSetElement).disabled).toBe(true);
    fireEvent.click(screen.getByText('Modifica comunque'));
    expect((screen.getByTestId('form') as HTMLFieldSetElement).disabled).toBe(false);
    expect(p.overrideEditIntent).toHaveBeenCalledWith({ type: 'device', id: 'd1' });
    rerender(wrap(p, <PropertiesForm entity={{ type: 'device', id: 'd2' }} />));
    expect(p.endEditIntent).toHaveBeenCalledWith({ type: 'device', id: 'd1' });
    expect((screen.getByTestId('form') as HTMLFieldSetElement).disabled).toBe(true);
    act(() => p.set('device:d2', 0));
    expect((screen.getByTestId('form') as HTMLFieldSetElement).disabled).toBe(false);
    expect(screen.queryByRole('status')).toBeNull();
  });
});
