import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, render, screen } from '@testing-library/react';
import { createRememberMeStorage } from '../../storage/auth/rememberMeStorage';
import { VolatileSessionNotice } from './VolatileSessionNotice';

const refusing = { getItem: () => null, setItem: () => { throw new Error('QuotaExceededError'); }, removeItem: () => {} };

describe('volatile session notice', () => {
  afterEach(cleanup);

  it('appears while the session can only be kept in memory and goes once it is removed', () => {
    const storage = createRememberMeStorage({ local: refusing, session: refusing });
    render(<VolatileSessionNotice storage={storage} />);
    expect(screen.queryByRole('status')).toBeNull();
    act(() => storage.setItem('sb-auth-token', '{}'));
    expect(screen.getByRole('status').dataset.role).toBe('session-storage-notice');
    act(() => storage.removeItem('sb-auth-token'));
    expect(screen.queryByRole('status')).toBeNull();
  });
});
