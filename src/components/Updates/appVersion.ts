import { getRuntimeInfo } from '../../utils/runtimeInfo';

/** The running version, as the runtime information reports it (the shell's, else the build's). */
export async function getAppVersion(): Promise<string> {
  return (await getRuntimeInfo()).version;
}
