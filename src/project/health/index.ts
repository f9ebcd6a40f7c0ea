// The open project's consistency findings for the overview and the equipment schedule.
export * from './projectHealth';
export * from './memo';
