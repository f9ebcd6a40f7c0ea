// The reducer of the twelve commissioning actions, which the project reducer hands on. It is pure
// and never fails: an action that breaks a rule, names nothing or is refused returns the very same
// state, so it adds no undo step and marks nothing for synchronisation; otherwise only the touched
// records are replaced.

import { isObject } from '../../../project/reducer/util';
import type { ProjectState } from '../../../project/records';
import { ATTACHMENT_ACTIONS } from './attachmentActions';
import { CABLE_ACTIONS } from './cableActions';
import { DEVICE_ACTIONS } from './deviceActions';
import { ISSUE_ACTIONS } from './issueActions';
import type { Action } from './stamps';

const HANDLERS: ReadonlyMap<string, (state: ProjectState, action: Action) => ProjectState> = new Map(
  Object.entries({ ...DEVICE_ACTIONS, ...CABLE_ACTIONS, ...ISSUE_ACTIONS, ...ATTACHMENT_ACTIONS }),
);

/** The action types this reducer handles. */
export const COMMISSIONING_ACTION_TYPES: ReadonlySet<string> = new Set(HANDLERS.keys());

export function commissioningReducer(state: ProjectState, action: { type: string; [key: string]: unknown }): ProjectState {
  if (!isObject(action)) return state;
  const handler = HANDLERS.get(action.type);
  return handler ? handler(state, action as Action) : state;
}
