// The projects a new authorisation can name: the owner's local projects, and cloud projects that
// no local project links. Only ids an authorisation may hold are used.
import { isPairId } from '../consents/consentRecord';

export type ChoiceKind = 'linked' | 'local' | 'cloud';

export interface ProjectChoice {
  key: string;
  name: string;
  localId: string | null;
  cloudId: string | null;
  kind: ChoiceKind;
}

export interface ProjectChoices {
  items: ProjectChoice[];
  cloudAvailable: boolean;
}

interface LocalLike {
  id?: unknown;
  name?: unknown;
  cloudProjectId?: unknown;
}
interface CloudLike {
  id?: unknown;
  name?: unknown;
}

const text = (value: unknown) => (typeof value === 'string' ? value : '');

export function buildProjectChoices(localProjects: ReadonlyArray<LocalLike>, cloudProjects: ReadonlyArray<CloudLike>): ProjectChoice[] {
  const cloudNames = new Map<string, string>();
  for (const row of cloudProjects) if (isPairId(row.id)) cloudNames.set(row.id, text(row.name));
  const choices: ProjectChoice[] = [];
  const linked = new Set<string>();
  for (const meta of localProjects) {
    if (!isPairId(meta.id)) continue;
    const cloudId = isPairId(meta.cloudProjectId) ? meta.cloudProjectId : null;
    if (cloudId) linked.add(cloudId);
    const name = text(meta.name) || (cloudId ? (cloudNames.get(cloudId) ?? '') : '');
    choices.push({ key: `l:${meta.id}`, name, localId: meta.id, cloudId, kind: cloudId ? 'linked' : 'local' });
  }
  for (const [cloudId, name] of cloudNames) {
    if (!linked.has(cloudId)) choices.push({ key: `c:${cloudId}`, name, localId: null, cloudId, kind: 'cloud' });
  }
  return choices.sort((a, b) => a.name.localeCompare(b.name) || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
}

/** The lifetimes a new authorisation can be given. */
export const consentTtls = Object.freeze({
  hour: 3_600_000,
  day: 86_400_000,
  week: 604_800_000,
  month: 2_592_000_000,
});
export type ConsentTtl = keyof typeof consentTtls;

export interface ConnectionDetails {
  url: string;
  cli: string;
  json: string;
}

/** What an agent needs to connect: the address, a command line and a JSON block. */
export function buildConnectionDetails(port: number, token: string): ConnectionDetails {
  const url = `http://127.0.0.1:${port}/mcp`;
  return {
    url,
    cli: `claude mcp add --transport http quorl ${url} --header "Authorization: Bearer ${token}"`,
    json: JSON.stringify({ mcpServers: { quorl: { type: 'http', url, headers: { Authorization: `Bearer ${token}` } } } }, null, 2),
  };
}
