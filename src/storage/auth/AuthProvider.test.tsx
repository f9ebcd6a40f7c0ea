import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, render, renderHook, screen } from '@testing-library/react';
import type { User } from '@supabase/supabase-js';
import { AuthProvider, useAuth } from './AuthProvider';
import { createFakeAuthBackend, fakeSession, fakeUser } from './testing/fakeAuthBackend';

const storage = { setRemembered: () => {} };

function Probe() {
  const { authLoading, user, passwordRecovery } = useAuth();
  return <output>{`${authLoading ? 'loading' : 'ready'}|${user?.email ?? 'none'}|${passwordRecovery ? 'recovery' : '-'}`}</output>;
}

function mount(backend = createFakeAuthBackend(), bindings = {}) {
  render(
    <AuthProvider client={backend.client} storage={storage} bindings={bindings}>
      <Probe />
    </AuthProvider>,
  );
  return backend;
}

const shown = () => screen.getByRole('status').textContent;

describe('AuthProvider', () => {
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it('is loading until the stored session has been read, then holds it', async () => {
    const stored = fakeSession(fakeUser('kept@b.it'));
    const backend = mount(createFakeAuthBackend({ storedSession: stored }));
    expect(shown()).toBe('loading|none|-');
    await act(async () => backend.resolveStoredSession());
    expect(shown()).toBe('ready|kept@b.it|-');
  });

  it('follows sign-in and sign-out, and a password-recovery link until sign-out', async () => {
    const backend = mount();
    await act(async () => backend.resolveStoredSession());
    expect(shown()).toBe('ready|none|-');

    const user = fakeUser('a@b.it');
    act(() => backend.emit('SIGNED_IN', fakeSession(user)));
    expect(shown()).toBe('ready|a@b.it|-');

    act(() => backend.emit('PASSWORD_RECOVERY', fakeSession(user)));
    expect(shown()).toBe('ready|a@b.it|recovery');
    act(() => backend.emit('TOKEN_REFRESHED', fakeSession(user)));
    expect(shown()).toBe('ready|a@b.it|recovery');

    act(() => backend.emit('SIGNED_OUT', null));
    expect(shown()).toBe('ready|none|-');
  });

  it('tells the actor and the local data owner about each account change before the children render', async () => {
    const seen: string[] = [];
    const bindings = {
      setCurrentActor: vi.fn((user: User | null) => seen.push(`actor:${user?.email ?? 'none'}`)),
      setLocalDataOwner: vi.fn((id: string | null) => seen.push(`owner:${id ?? 'none'}`)),
    };
    const backend = mount(undefined, bindings);
    await act(async () => backend.resolveStoredSession());
    const user = fakeUser('a@b.it');
    act(() => backend.emit('SIGNED_IN', fakeSession(user)));
    act(() => backend.emit('SIGNED_OUT', null));
    expect(seen).toEqual(['actor:none', 'owner:none', 'actor:a@b.it', `owner:${user.id}`, 'actor:none', 'owner:none']);
  });

  it('stops following the client once unmounted', async () => {
    const backend = createFakeAuthBackend();
    const { unmount } = render(
      <AuthProvider client={backend.client} storage={storage}>
        <Probe />
      </AuthProvider>,
    );
    unmount();
    expect(() => backend.emit('SIGNED_IN', fakeSession(fakeUser('late@b.it')))).not.toThrow();
  });

  it('clears a password recovery on request', async () => {
    const backend = createFakeAuthBackend();
    const { result } = renderHook(() => useAuth(), {
      wrapper: ({ children }) => (
        <AuthProvider client={backend.client} storage={storage}>
          {children}
        </AuthProvider>
      ),
    });
    act(() => backend.emit('PASSWORD_RECOVERY', fakeSession(fakeUser('a@b.it'))));
    expect(result.current.passwordRecovery).toBe(true);
    act(() => result.current.clearPasswordRecovery());
    expect(result.current.passwordRecovery).toBe(false);
  });

  it('refuses to be used outside its provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => renderHook(() => useAuth())).toThrow('useAuth must be used within an AuthProvider');
  });
});
