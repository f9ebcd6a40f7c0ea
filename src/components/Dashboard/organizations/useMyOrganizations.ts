// The signed-in user's organizations, loaded once the start screen shows and again on request.
// A failed load leaves an empty list: the start screen works without the cloud.
import { useCallback, useEffect, useRef, useState } from 'react';
import { listMyOrganizations, type Organization } from './organizationsApi';

// One empty list for every "none": setting it again re-renders nothing.
const NONE: readonly Organization[] = [];

export function useMyOrganizations(userId: string | null | undefined): { organizations: readonly Organization[]; refresh: () => Promise<readonly Organization[]> } {
  const [organizations, setOrganizations] = useState<readonly Organization[]>(NONE);
  const latest = useRef(0);

  const refresh = useCallback(async () => {
    const load = ++latest.current;
    let list: readonly Organization[] = NONE;
    try {
      list = await listMyOrganizations();
    } catch {
      list = NONE;
    }
    if (load === latest.current) setOrganizations(list);
    return list;
  }, []);

  useEffect(() => {
    setOrganizations(NONE);
    if (!userId) return;
    void refresh();
    return () => {
      latest.current += 1;
    };
  }, [userId, refresh]);

  return { organizations, refresh };
}
