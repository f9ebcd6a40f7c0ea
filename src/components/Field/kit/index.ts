// The touch-sized pieces shared by the field, commissioning, cable and network screens.
export { BottomSheet } from './BottomSheet';
export { FieldActionButton, FieldButton, LinkButton, type ButtonTone } from './buttons';
export { FieldSearchBox, FieldSelect, type SelectOption } from './inputs';
export { FieldCard, FieldEmpty, FieldList, FieldSection, KeyValueLine } from './layout';
export { FieldRow } from './FieldRow';
export { FieldTextField } from './FieldTextField';
export { SegmentedControl, type Segment } from './SegmentedControl';
export { stampText, stampTimeText } from './stamps';
export { StatusChip } from './StatusChip';
export { statusTone, type Tone } from './tones';
export { actorOf, useCurrentActor, type Actor } from './useCurrentActor';
export { isPhoneLayout, usePhoneLayout } from '../../useMediaQuery';
