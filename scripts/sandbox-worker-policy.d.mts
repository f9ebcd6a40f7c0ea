export const SANDBOX_WORKER_FILE: string;
export const SANDBOX_WORKER_POLICY: string;
