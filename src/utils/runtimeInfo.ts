// What the page runs in: the desktop app or the web app, on which coarse platform, which version.
import { translate } from '../i18n';
import { invokeShell, isDesktop } from './shellBridge';

export { isDesktop };

export const BUILD_VERSION = '1.2.4';
export type Distribution = 'direct' | 'store';
export type CoarsePlatform = 'iOS' | 'Android' | 'macOS' | 'Windows' | 'Linux' | 'other';

export interface RuntimeInfo {
  version: string;
  runtime: 'desktop' | 'web';
  platform: CoarsePlatform;
  arch: null;
  mode: 'production';
  distribution: Distribution;
}

const BUILD_DISTRIBUTION: Distribution = 'direct';

export const distribution = (): Distribution => BUILD_DISTRIBUTION;
/** A store build leaves updates to the store. */
export const isStoreBuild = (): boolean => distribution() === 'store';

export const RUNTIME_LABELS: Readonly<Record<RuntimeInfo['runtime'], string>> = Object.freeze({
  desktop: translate('App desktop'),
  web: translate('App web'),
});

interface NavigatorHints {
  platform?: string;
  userAgent?: string;
  maxTouchPoints?: number;
  userAgentData?: { platform?: string };
}

/** Android is asked before Linux, whose name its user agent also carries. */
export function coarsePlatform(nav: NavigatorHints | undefined = globalThis.navigator): CoarsePlatform {
  const text = [nav?.userAgentData?.platform, nav?.platform, nav?.userAgent].map((p) => p ?? '').join(' ');
  if (/iPhone|iPad|iPod/i.test(text)) return 'iOS';
  if (/Android/i.test(text)) return 'Android';
  // iPads report themselves as Macs; touch points give them away.
  if (/Mac/i.test(text)) return (nav?.maxTouchPoints ?? 0) > 1 ? 'iOS' : 'macOS';
  if (/Win/i.test(text)) return 'Windows';
  if (/Linux/i.test(text)) return 'Linux';
  return 'other';
}

let cached: Promise<RuntimeInfo> | null = null;

async function computeRuntimeInfo(): Promise<RuntimeInfo> {
  const desktop = isDesktop();
  let version = BUILD_VERSION;
  if (desktop) {
    try {
      const reported = await invokeShell<unknown>('plugin:app|version');
      if (typeof reported === 'string' && reported) version = reported;
    } catch {
      // The build's own version stands in.
    }
  }
  return {
    version,
    runtime: desktop ? 'desktop' : 'web',
    platform: coarsePlatform(),
    arch: null,
    mode: 'production',
    distribution: distribution(),
  };
}

/** Computed once per page; never rejects. */
export function getRuntimeInfo(): Promise<RuntimeInfo> {
  cached ??= computeRuntimeInfo();
  return cached;
}

export function resetRuntimeInfoForTests(): void {
  cached = null;
}
