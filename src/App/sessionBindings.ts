import { setNavigationPrefsOwner } from '../components/CommandPalette/navigationPrefsStore';
import { setCurrentActor } from '../components/History/actors';
import { setLocalDataOwner } from '../storage/localDataOwner';
import type { SessionBindings } from '../storage/auth/AuthProvider';

// Local data and navigation preferences belong to the signed-in account: they follow it, and so
// does the actor that signs every edit, phase change and revision.
export const sessionBindings: SessionBindings = {
  setCurrentActor,
  setLocalDataOwner(userId: string | null) {
    setLocalDataOwner(userId);
    setNavigationPrefsOwner(userId);
  },
};
