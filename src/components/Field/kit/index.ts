// The touch-sized pieces shared by the field, commissioning, cable and network screens.
export { BottomSheet } from './BottomSheet';
export { FieldRow } from './FieldRow';
export { FieldTextField } from './FieldTextField';
export { SegmentedControl, type Segment } from './SegmentedControl';
export { StatusChip } from './StatusChip';
export type { Tone } from './tones';
export { actorOf, useCurrentActor, type Actor } from './useCurrentActor';
