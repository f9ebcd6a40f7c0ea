import { describe, expect, expectTypeOf, it } from 'vitest';
import { PLAIN_OPERATIONS, PROJECT_ACTION_TYPES, type OperationArgs, type ProjectAction, type ProjectActionOf } from './actionTypes';
import { COMMISSIONING_ACTIONS } from './neighbours';
import { networkActionTypes } from './network/networkReducer';
import { REDUCER_HANDLED_TYPES } from './reducer';
import { ProjectStoreCore } from './storeCore';
import { buildOperations, type ProjectOperations } from './storeOperations';

describe('the one action table', () => {
  it('sends every action type to a reducer, and gives every plain operation to the store', () => {
    const unhandled = PROJECT_ACTION_TYPES.filter((t) => !REDUCER_HANDLED_TYPES.has(t) && !COMMISSIONING_ACTIONS.has(t) && !networkActionTypes.has(t));
    expect(unhandled).toEqual([]);
    const ops = buildOperations(new ProjectStoreCore(null)) as unknown as Record<string, unknown>;
    expect(PLAIN_OPERATIONS.filter(([name]) => typeof ops[name] !== 'function')).toEqual([]);
  });

  it('types actions and operations: a misspelt type, a missing field or a wrong value does not compile', () => {
    const move: ProjectAction = { type: 'MOVE_DEVICE', id: 'dev-1', x: 1, y: 2 };
    expectTypeOf(move).toExtend<ProjectAction>();
    expectTypeOf<OperationArgs<'MOVE_DEVICE'>>().toEqualTypeOf<[string, number, number, (string | null | undefined)?]>();
    expectTypeOf<ProjectActionOf<'SET_SWITCH_PORT'>['patch']>().toEqualTypeOf<object>();
    expectTypeOf<ProjectOperations['setDeviceZone']>().parameters.toEqualTypeOf<[string, string, (string | null | undefined)?]>();

    // @ts-expect-error a misspelt type
    const misspelt: ProjectAction = { type: 'MOVE_DEVCE', id: 'dev-1', x: 1, y: 2 };
    // @ts-expect-error a missing field
    const missing: ProjectAction = { type: 'MOVE_DEVICE', id: 'dev-1', x: 1 };
    // @ts-expect-error a value of the wrong kind
    const wrong: ProjectAction = { type: 'REPATCH_CONNECTION', id: 'cbl-1', end: 'middle', deviceId: 'dev-1', portId: 'p1' };
    const call = (ops: ProjectOperations) => {
      // @ts-expect-error an operation called without its required arguments
      ops.renameDevice('dev-1');
    };
    expect([misspelt, missing, wrong, call].length).toBe(4);
  });
});
