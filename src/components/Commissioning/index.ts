// The commissioning model: what other parts of the program read of site work.
export * from './options';
export * from './types';
export * from './issues';
export * from './deviceState';
export * from './cableState';
export * from './blockers';
export * from './objectRefs';
export * from './attachmentFiles';
export * from './progress';
export * from './health';
export { commissioningReducer, COMMISSIONING_ACTION_TYPES } from './reducer';
export { normalizeMacAddress } from '../../project/network/ipv4';
