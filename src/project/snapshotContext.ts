// A read-only project snapshot for revision previews and PDF jobs: views inside it read the
// snapshot instead of the live project and catalogue stores.

import { createContext } from 'react';

export const SnapshotContext = createContext<Record<string, unknown> | null>(null);
