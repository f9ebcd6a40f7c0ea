// The project-wide consistency audit of site work: devices and cables whose recorded state
// contradicts their tests, steps or blocking issues, and records that point to deleted objects.

import { translate, translatePlural } from '../../i18n';
import { VERIFIED_STATUS } from '../../project/cables/statuses';
import { isObject } from '../../project/reducer/util';
import { cableCodeOrPlaceholder } from './blockers';
import { cableInstallState, effectiveCableTestResult, testRecordsOf, testStatusOfSummary } from './cableState';
import { deviceSteps, PASSED_STATUS, statusOf } from './deviceState';
import { isBlockingIssue, issueLabel, issueLinks } from './issues';
import { objectResolver, type ObjectLists } from './objectRefs';
import { DEVICE_COMMISSIONING_STEPS } from './options';
import { objectKey, type ObjectRef } from './types';

type LooseRecord = Readonly<Record<string, unknown>>;

export interface HealthFinding {
  code: string;
  ref?: ObjectRef;
  message: string;
}

export interface CommissioningHealth {
  errors: HealthFinding[];
  warnings: HealthFinding[];
  info: HealthFinding[];
}

export type HealthLists = ObjectLists & { attachments: ReadonlyArray<LooseRecord> };

/** Object key to the last blocking issue in the project's list that links that object. */
function lastBlockingIssueIndex(issues: ReadonlyArray<LooseRecord>): Map<string, LooseRecord> {
  const index = new Map<string, LooseRecord>();
  for (const issue of issues) if (isBlockingIssue(issue)) for (const link of issueLinks(issue)) index.set(objectKey(link), issue);
  return index;
}

const WORK_STEPS = DEVICE_COMMISSIONING_STEPS.filter((s) => s.key !== 'verify');

export function findCommissioningHealth(lists: HealthLists): CommissioningHealth {
  const health: CommissioningHealth = { errors: [], warnings: [], info: [] };
  const blockingOf = lastBlockingIssueIndex(lists.issues);

  for (const device of lists.devices) {
    if (statusOf(device) !== PASSED_STATUS) continue;
    const ref = { type: 'device', id: device.id };
    const name = typeof device.label === 'string' ? device.label : '';
    const steps = deviceSteps(device);
    if (steps.verify === 'fail') {
      health.errors.push({ code: 'device-passed-verify-fail', ref, message: translate('{0}: commissionato ma verifica funzionale FAIL', [name]) });
    }
    // A device marked passed by hand, without any step record, has no open steps to report.
    const open = isObject(device.commissioning) ? WORK_STEPS.filter((s) => steps[s.key] === '') : [];
    if (open.length > 0) {
      const labels = open.map((s) => s.label).join(', ');
      health.warnings.push({ code: 'device-passed-incomplete', ref, message: translate('{0}: commissionato con fasi non completate ({1})', [name, labels]) });
    }
    const blocking = blockingOf.get(objectKey(ref));
    if (blocking) {
      health.errors.push({ code: 'device-passed-blocking-issue', ref, message: translate('{0}: commissionato con issue bloccante {1} aperta', [name, issueLabel(blocking)]) });
    }
  }

  for (const connection of lists.connections) {
    const ref = { type: 'connection', id: connection.id };
    const code = cableCodeOrPlaceholder(connection);
    const verified = connection.verifyStatus === VERIFIED_STATUS;
    const tested = testRecordsOf(connection).length > 0;
    const result = effectiveCableTestResult(connection);
    if (verified && result === 'fail') {
      health.errors.push({ code: 'cable-verified-test-fail', ref, message: translate('Cavo {0}: verificato ma ultimo test FAIL', [code]) });
    }
    if (verified && result !== 'fail' && result !== 'pass') {
      health.warnings.push({ code: 'cable-verified-untested', ref, message: translate('Cavo {0}: verificato senza test PASS', [code]) });
    }
    if (tested) {
      const expected = testStatusOfSummary(result);
      const stored = typeof connection.testStatus === 'string' ? connection.testStatus : '';
      if (stored !== expected) {
        health.warnings.push({ code: 'cable-test-status-mismatch', ref, message: translate("Cavo {0}: stato test impostato a mano diverso dall'ultimo test registrato", [code]) });
      }
    }
    if (verified && cableInstallState(connection) !== 'posato') {
      health.warnings.push({ code: 'cable-verified-not-installed', ref, message: translate('Cavo {0}: verificato ma non interamente posato', [code]) });
    }
    const blocking = verified ? blockingOf.get(objectKey(ref)) : undefined;
    if (blocking) {
      health.errors.push({ code: 'cable-verified-blocking-issue', ref, message: translate('Cavo {0}: verificato con issue bloccante {1} aperta', [code, issueLabel(blocking)]) });
    }
  }

  const resolve = objectResolver(lists);
  let deadLinks = 0;
  for (const issue of lists.issues) for (const link of issueLinks(issue)) if (!resolve(link).exists) deadLinks += 1;
  if (deadLinks > 0) {
    health.info.push({ code: 'issue-link-missing', message: translatePlural(deadLinks, '{n} collegamento di issue verso oggetti eliminati', '{n} collegamenti di issue verso oggetti eliminati') });
  }
  let orphans = 0;
  for (const attachment of lists.attachments) if (!resolve(attachment.parent).exists) orphans += 1;
  if (orphans > 0) {
    health.info.push({ code: 'attachment-parent-missing', message: translatePlural(orphans, '{n} allegato di oggetti eliminati', '{n} allegati di oggetti eliminati') });
  }
  return health;
}
