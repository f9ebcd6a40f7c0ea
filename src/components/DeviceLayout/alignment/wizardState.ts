// The steps of the alignment wizard as a reducer: which point a click sets, which drawing the
// canvas shows, and how picks are taken back.
import type { Point } from '../drawing/model';
import { ALIGNMENT_CATEGORIES, type AlignmentCategory } from './revisionAlignment';
import { solveSimilarityTransform, type SimilarityTransform } from './similarity';

export type AlignmentStep = 'select-target' | 'pick-old-a' | 'pick-old-b' | 'pick-new-a' | 'pick-new-b' | 'optional-c' | 'scope' | 'preview';
export type PointName = 'a' | 'b' | 'a2' | 'b2' | 'c' | 'c2';
export type SolveFailure = 'old-points-too-close' | 'new-points-too-close';

export interface WizardState {
  step: AlignmentStep;
  targetId: string | null;
  points: Partial<Record<PointName, Point>>;
  /** The picked points, oldest first, so that the last one can be taken back. */
  order: PointName[];
  withCheck: boolean;
  transform: SimilarityTransform | null;
  failure: SolveFailure | null;
  categories: ReadonlySet<AlignmentCategory>;
}

export type WizardAction =
  | { type: 'choose-target'; targetId: string | null }
  | { type: 'start-picking' }
  | { type: 'pick'; point: Point }
  | { type: 'undo-last' }
  | { type: 'restart' }
  | { type: 'set-check'; on: boolean }
  | { type: 'solve' }
  | { type: 'toggle-category'; category: AlignmentCategory }
  | { type: 'preview' }
  | { type: 'back' };

export const initialWizardState = (): WizardState => ({
  step: 'select-target',
  targetId: null,
  points: {},
  order: [],
  withCheck: false,
  transform: null,
  failure: null,
  categories: new Set(ALIGNMENT_CATEGORIES),
});

const PICK_STEPS: Partial<Record<AlignmentStep, { point: PointName; next: AlignmentStep }>> = {
  'pick-old-a': { point: 'a', next: 'pick-old-b' },
  'pick-old-b': { point: 'b', next: 'pick-new-a' },
  'pick-new-a': { point: 'a2', next: 'pick-new-b' },
  'pick-new-b': { point: 'b2', next: 'optional-c' },
};
const STEP_OF: Record<'a' | 'b' | 'a2' | 'b2', AlignmentStep> = { a: 'pick-old-a', b: 'pick-old-b', a2: 'pick-new-a', b2: 'pick-new-b' };

/** The point a click on the canvas sets now, if any. */
export function awaitedPoint(state: WizardState): PointName | null {
  const pick = PICK_STEPS[state.step];
  if (pick) return pick.point;
  if (state.step === 'optional-c' && state.withCheck) return state.points.c ? 'c2' : 'c';
  return null;
}

/** Points on the old drawing are picked on the source, the others on the target. */
export function shownSide(state: WizardState): 'source' | 'target' {
  const awaited = awaitedPoint(state);
  if (awaited === 'a' || awaited === 'b' || awaited === 'c') return 'source';
  if (state.step === 'select-target') return 'source';
  return 'target';
}

const without = (points: WizardState['points'], name: PointName) => {
  const next = { ...points };
  delete next[name];
  return next;
};

export function wizardReducer(state: WizardState, action: WizardAction): WizardState {
  switch (action.type) {
    case 'choose-target':
      return { ...initialWizardState(), targetId: action.targetId };
    case 'start-picking':
      return state.targetId ? { ...state, step: 'pick-old-a' } : state;
    case 'pick': {
      const name = awaitedPoint(state);
      if (!name) return state;
      const order = [...state.order.filter((n) => n !== name), name];
      const points = { ...state.points, [name]: action.point };
      const next = PICK_STEPS[state.step]?.next ?? state.step;
      return { ...state, points, order, step: next, failure: null };
    }
    case 'undo-last': {
      const last = state.order[state.order.length - 1];
      if (!last) return state;
      const step = last === 'c' || last === 'c2' ? 'optional-c' : STEP_OF[last];
      return { ...state, points: without(state.points, last), order: state.order.slice(0, -1), step, transform: null, failure: null };
    }
    case 'restart':
      return { ...state, step: 'pick-old-a', points: {}, order: [], withCheck: false, transform: null, failure: null };
    case 'set-check':
      if (action.on) return { ...state, withCheck: true };
      return { ...state, withCheck: false, points: without(without(state.points, 'c'), 'c2'), order: state.order.filter((n) => n !== 'c' && n !== 'c2') };
    case 'solve': {
      const { a, b, a2, b2 } = state.points;
      if (!a || !b || !a2 || !b2) return state;
      const solved = solveSimilarityTransform(a, b, a2, b2);
      return solved.ok ? { ...state, transform: solved.transform, failure: null, step: 'scope' } : { ...state, transform: null, failure: solved.reason };
    }
    case 'toggle-category': {
      const categories = new Set(state.categories);
      if (categories.has(action.category)) categories.delete(action.category);
      else categories.add(action.category);
      return { ...state, categories };
    }
    case 'preview':
      return state.transform ? { ...state, step: 'preview' } : state;
    case 'back':
      return state.step === 'preview' ? { ...state, step: 'scope' } : state;
    default:
      return state;
  }
}
