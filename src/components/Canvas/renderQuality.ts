// The schematic's screen quality: one page-wide value that every canvas of the page follows, and
// that follows a choice made in another window. Print and PDF always draw full detail.
import { createPagePreference } from '../../utils/pagePreference';

export type RenderQuality = 'auto' | 'full' | 'performance';
export const RENDER_QUALITY_STORAGE_KEY = 'quorl-render-quality';
export const RENDER_QUALITIES: readonly RenderQuality[] = ['auto', 'full', 'performance'];

export const isRenderQuality = (value: unknown): value is RenderQuality => (RENDER_QUALITIES as readonly unknown[]).includes(value);

const preference = createPagePreference<RenderQuality>(RENDER_QUALITY_STORAGE_KEY, isRenderQuality, 'auto');

export const getRenderQuality = (): RenderQuality => preference.get();
export const setRenderQuality = (quality: unknown): void => preference.set(quality);
export const useRenderQuality = (): RenderQuality => preference.use();
/** Follows a choice made in another window; a cleared storage counts as a change. */
export const installRenderQualitySync = (target: Window): (() => void) => preference.installSync(target);
