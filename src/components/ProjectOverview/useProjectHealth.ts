// The open project's findings, worked out again only when a list they read, the device library or
// the project's remembered types change.
import { useState } from 'react';
import { useLibraryVersion } from '../../library/libraryEntries';
import { createHealthMemo, type ProjectHealth } from '../../project/health';
import { useRacks, useZones } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';

export function useProjectHealth(): ProjectHealth {
  const { devices, connections, kitInstances, issues, attachments, deviceTypeFallbacks } = useProject();
  const racks = useRacks();
  const zones = useZones();
  // Subscribes the page to library changes; the memo itself compares the version.
  useLibraryVersion();
  const [memo] = useState(createHealthMemo);
  return memo({ devices, connections, kitInstances, issues, attachments, racks, zones, deviceTypeFallbacks });
}
