export interface ConnectOrigins {
  backendUrl?: string;
  fileServiceUrl?: string;
  objectStorageUrl?: string;
}
export function buildContentSecurityPolicy(origins?: ConnectOrigins): string;
