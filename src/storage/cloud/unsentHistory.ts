// Whether a local copy holds work the cloud copy lacks: pending changes, or revisions and audit
// events (by id) that never reached the cloud. Such a copy is kept before the cloud replaces it.

const idsOf = (bundle: Readonly<Record<string, unknown>> | null | undefined, list: string): Set<string> => {
  const records = bundle && Array.isArray(bundle[list]) ? (bundle[list] as unknown[]) : [];
  const ids = new Set<string>();
  for (const record of records) {
    const id = record && typeof record === 'object' ? (record as { id?: unknown }).id : undefined;
    if (typeof id === 'string') ids.add(id);
  }
  return ids;
};

export function hasUnsentHistory(
  localBundle: Readonly<Record<string, unknown>> | null | undefined,
  cloudBundle: Readonly<Record<string, unknown>> | null | undefined,
  options: { dirty?: boolean } = {},
): boolean {
  if (!localBundle) return false;
  if (options.dirty) return true;
  for (const list of ['revisions', 'auditEvents']) {
    const inCloud = idsOf(cloudBundle, list);
    for (const id of idsOf(localBundle, list)) if (!inCloud.has(id)) return true;
  }
  return false;
}
