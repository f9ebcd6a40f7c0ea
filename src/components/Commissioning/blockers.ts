// What keeps a device from being commissioned or a cable from being verified. The store asks
// these before it dispatches, and the reducer asks them again before it applies.

import { translate } from '../../i18n';
import { connectionEndpoints } from '../../project/portUse';
import type { Connection, Device } from '../../project/records';
import { effectiveCableTestResult } from './cableState';
import { deviceSteps } from './deviceState';
import { isBlockingIssue, issueLabel, issueLinks } from './issues';
import type { Blocker } from './types';

export interface CommissioningLists {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  issues: ReadonlyArray<Readonly<Record<string, unknown>>>;
}

/** The cable's code, or the words for a cable without one. */
export const cableCodeOrPlaceholder = (connection: Connection): string =>
  typeof connection.code === 'string' && connection.code !== '' ? connection.code : translate('(senza codice)');

const touchesDevice = (connection: Connection, deviceId: string): boolean => connectionEndpoints(connection).some((end) => end.deviceId === deviceId);

function blockingIssueBlockers(issues: CommissioningLists['issues'], type: string, id: string): Blocker[] {
  const blockers: Blocker[] = [];
  for (const issue of issues) {
    if (!isBlockingIssue(issue) || !issueLinks(issue).some((link) => link.type === type && link.id === id)) continue;
    blockers.push({ code: 'blocking-issue', message: translate('Issue bloccante {0} aperta', [issueLabel(issue)]), ref: { type: 'issue', id: String(issue.id) } });
  }
  return blockers;
}

export function deviceCommissionBlockers(lists: CommissioningLists, deviceId: string): Blocker[] {
  const device = lists.devices.find((d) => d.id === deviceId);
  if (!device) return [{ code: 'missing', message: translate('Dispositivo non trovato') }];
  const blockers: Blocker[] = [];
  if (deviceSteps(device).verify === 'fail') blockers.push({ code: 'verify-fail', message: translate('Verifica funzionale in FAIL') });
  for (const connection of lists.connections) {
    if (!touchesDevice(connection, deviceId) || effectiveCableTestResult(connection) !== 'fail') continue;
    blockers.push({ code: 'cable-fail', message: translate('Cavo {0} con test FAIL', [cableCodeOrPlaceholder(connection)]), ref: { type: 'connection', id: connection.id } });
  }
  return [...blockers, ...blockingIssueBlockers(lists.issues, 'device', deviceId)];
}

export function cableVerifyBlockers(lists: Pick<CommissioningLists, 'connections' | 'issues'>, connectionId: string): Blocker[] {
  const connection = lists.connections.find((c) => c.id === connectionId);
  if (!connection) return [{ code: 'missing', message: translate('Cavo non trovato') }];
  const blockers: Blocker[] = [];
  const result = effectiveCableTestResult(connection);
  if (result === 'fail') blockers.push({ code: 'test-fail', message: translate('Ultimo test FAIL') });
  else if (result !== 'pass') blockers.push({ code: 'test-missing', message: translate('Nessun test PASS registrato') });
  return [...blockers, ...blockingIssueBlockers(lists.issues, 'connection', connectionId)];
}
