// Project governance: the phase, the acting user, the activity log and the revisions.
export * from './actors';
export * from './auditLog';
export * from './deriveAuditEvents';
export * from './lifecycle';
export * from './projectDiff';
export * from './revisions';
export { governanceReducer, withDerivedAuditEvents } from './governanceReducer';
