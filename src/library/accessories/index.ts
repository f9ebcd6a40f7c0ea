export * from './rackAccessoryTypes';
export * from './dinModuleTypes';
export * from './deviceTypeManifest';
