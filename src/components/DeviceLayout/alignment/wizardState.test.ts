import { describe, expect, it } from 'vitest';
import { awaitedPoint, initialWizardState, shownSide, wizardReducer, type WizardAction, type WizardState } from './wizardState';

const run = (actions: WizardAction[], from: WizardState = initialWizardState()) => actions.reduce(wizardReducer, from);
const pick = (x: number, y: number): WizardAction => ({ type: 'pick', point: { x, y } });
const PICKED = [{ type: 'choose-target', targetId: 'new' }, { type: 'start-picking' }, pick(0, 0), pick(100, 0), pick(10, 10), pick(10, 210)] as WizardAction[];

describe('the alignment wizard’s steps', () => {
  it.each([
    { name: 'no target, no picking', actions: [{ type: 'start-picking' }], step: 'select-target', awaited: null, side: 'source' },
    { name: 'a target leads to A on the old drawing', actions: PICKED.slice(0, 2), step: 'pick-old-a', awaited: 'a', side: 'source' },
    { name: 'after A and B, A′ on the new one', actions: PICKED.slice(0, 4), step: 'pick-new-a', awaited: 'a2', side: 'target' },
    { name: 'four points lead to the check point step', actions: PICKED, step: 'optional-c', awaited: null, side: 'target' },
    { name: 'ticking C awaits it on the old drawing', actions: [...PICKED, { type: 'set-check', on: true }], step: 'optional-c', awaited: 'c', side: 'source' },
    { name: 'then C′ on the new one', actions: [...PICKED, { type: 'set-check', on: true }, pick(50, 0)], step: 'optional-c', awaited: 'c2', side: 'target' },
    { name: 'taking back the last point waits for it again', actions: [...PICKED.slice(0, 5), { type: 'undo-last' }], step: 'pick-new-a', awaited: 'a2', side: 'target' },
    { name: 'starting again returns to A', actions: [...PICKED, { type: 'restart' }], step: 'pick-old-a', awaited: 'a', side: 'source' },
  ] as Array<{ name: string; actions: WizardAction[]; step: string; awaited: string | null; side: string }>)('$name', ({ actions, step, awaited, side }) => {
    const state = run(actions);
    expect([state.step, awaitedPoint(state), shownSide(state)]).toEqual([step, awaited, side]);
  });

  it('further clicks replace C′ and keep C', () => {
    const state = run([...PICKED, { type: 'set-check', on: true }, pick(50, 0), pick(1, 1), pick(10, 110)]);
    expect([state.points.c, state.points.c2]).toEqual([{ x: 50, y: 0 }, { x: 10, y: 110 }]);
  });

  it('solves to the scope, or stays with the reason when the points are too close', () => {
    const solved = run([...PICKED, { type: 'solve' }]);
    expect(solved.step).toBe('scope');
    expect(solved.transform?.scale).toBeCloseTo(2, 12);
    const close = run([{ type: 'choose-target', targetId: 'new' }, { type: 'start-picking' }, pick(5, 5), pick(5 + 1e-7, 5), pick(0, 0), pick(1, 0), { type: 'solve' }]);
    expect([close.step, close.failure, close.transform]).toEqual(['optional-c', 'old-points-too-close', null]);
  });

  it('all categories are chosen at first and each can be left out', () => {
    const state = run([...PICKED, { type: 'solve' }, { type: 'toggle-category', category: 'zones' }]);
    expect([...state.categories]).toEqual(['devices', 'routes', 'junctions', 'floors']);
  });
});
