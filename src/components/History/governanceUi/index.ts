export { LifecycleBadge } from './LifecycleBadge';
export { LifecycleStepper } from './LifecycleStepper';
export { LifecyclePanel, lifecycleLine } from './LifecyclePanel';
export { LifecycleChangeDialog, defaultTarget } from './LifecycleChangeDialog';
