// The one guide host of the application root: it follows the current start-page section or
// project view and opens that screen's guide once per session, when nothing covers the screen.
import { useCallback, useEffect, useState } from 'react';
import { currentLanguage } from '../../i18n';
import { hasHelpArea, loadHelpArea, type HelpFeatureText } from '../catalogue';
import { COMPACT_SCREEN_QUERY, isGuideBlocked, isLiftedPanelShowing, shouldShowGuide } from './blocked';
import { GuideCard } from './GuideCard';
import { findGuide, type FirstUseGuideDef } from './guides';
import { dismissGuide, guideSaveFailed, updateGuidePrefs, useGuidePrefs, useGuideSaveFailed } from './prefs';
import { markGuideSeen, seenGuides, useSeenGuidesVersion } from './session';

export const GUIDE_FIRST_CHECK_MS = 600;
export const GUIDE_RECHECK_MS = 1000;

/** Answers whether the user's project role grants a permission; absent on the start page. */
export type PermissionCheck = (permission: string) => boolean;

interface Props {
  scope: 'dashboard' | 'project';
  screen: string;
  can?: PermissionCheck;
}

type Loaded = { status: 'loading' } | { status: 'failed' } | { status: 'ready'; language: string; steps: HelpFeatureText[] };

/** The steps the role allows: only `can:` tags filter, and without a project role every one denies. */
export function allowedSteps(guide: FirstUseGuideDef, area: NonNullable<Awaited<ReturnType<typeof loadHelpArea>>>, can?: PermissionCheck): HelpFeatureText[] | null {
  const withText = guide.steps.filter((id) => area.content.features?.[id]);
  if (withText.length === 0) return null;
  return withText
    .filter((id) => (area.requires[id] ?? []).every((tag) => !tag.startsWith('can:') || (can ? can(tag.slice(4)) : false)))
    .map((id) => area.content.features[id]);
}

function useLiftedPanel(active: boolean): boolean {
  const [lifted, setLifted] = useState(false);
  useEffect(() => {
    if (!active) return;
    let frame = 0;
    const evaluate = () => {
      if (frame) return;
      frame = window.requestAnimationFrame(() => {
        frame = 0;
        setLifted(isLiftedPanelShowing());
      });
    };
    evaluate();
    const observer = new MutationObserver(evaluate);
    observer.observe(document.body, { childList: true, subtree: true });
    const media = typeof window.matchMedia === 'function' ? window.matchMedia(COMPACT_SCREEN_QUERY) : null;
    media?.addEventListener?.('change', evaluate);
    return () => {
      observer.disconnect();
      media?.removeEventListener?.('change', evaluate);
      if (frame) window.cancelAnimationFrame(frame);
    };
  }, [active]);
  return active && lifted;
}

export function FirstUseGuide({ scope, screen, can }: Props) {
  const found = findGuide(scope, screen);
  const guide = found && hasHelpArea(found.id) ? found : null;
  const prefs = useGuidePrefs();
  const saveFailed = useGuideSaveFailed();
  const seenVersion = useSeenGuidesVersion();
  const [showing, setShowing] = useState<string | null>(null);
  const [notice, setNotice] = useState(false);
  const suppressed = !guide || !prefs.enabled || prefs.dismissed.includes(guide.id);

  // Leaving the screen ends its card and its notice.
  useEffect(() => {
    setShowing(null);
    setNotice(false);
  }, [scope, screen]);

  useEffect(() => {
    if (suppressed) {
      setShowing(null);
      return;
    }
    if (!guide || showing === guide.id || !shouldShowGuide(guide.id, prefs, seenGuides())) return;
    let timer = 0;
    const check = () => {
      if (isGuideBlocked()) {
        timer = window.setTimeout(check, GUIDE_RECHECK_MS);
        return;
      }
      markGuideSeen(guide.id);
      setShowing(guide.id);
    };
    timer = window.setTimeout(check, GUIDE_FIRST_CHECK_MS);
    return () => window.clearTimeout(timer);
  }, [guide, suppressed, prefs, showing, seenVersion]);

  const hidden = useLiftedPanel(showing !== null || notice);
  const close = useCallback(() => setShowing(null), []);
  const dismiss = useCallback(() => {
    if (!guide) return;
    updateGuidePrefs(dismissGuide(guide.id));
    if (guideSaveFailed()) setNotice(true);
    setShowing(null);
  }, [guide]);

  if (hidden) return null;
  if (notice) return <GuideCard content={{ kind: 'notice' }} saveFailed onClose={() => setNotice(false)} onDismiss={() => undefined} />;
  if (!guide || showing !== guide.id) return null;
  return <GuideSteps key={guide.id} guide={guide} can={can} saveFailed={saveFailed} onClose={close} onDismiss={dismiss} />;
}

function GuideSteps({ guide, can, saveFailed, onClose, onDismiss }: { guide: FirstUseGuideDef; can?: PermissionCheck; saveFailed: boolean; onClose: () => void; onDismiss: () => void }) {
  const [attempt, setAttempt] = useState(0);
  const [loaded, setLoaded] = useState<Loaded>({ status: 'loading' });
  const [index, setIndex] = useState(0);

  useEffect(() => {
    let live = true;
    setLoaded({ status: 'loading' });
    void loadHelpArea(guide.id, currentLanguage()).then((area) => {
      if (!live) return;
      const steps = area ? allowedSteps(guide, area, can) : null;
      setLoaded(area && steps ? { status: 'ready', language: area.language, steps } : { status: 'failed' });
    });
    return () => {
      live = false;
    };
  }, [guide, attempt, can]);

  if (loaded.status === 'loading') return null;
  if (loaded.status === 'failed') return <GuideCard content={{ kind: 'failed', onRetry: () => setAttempt((n) => n + 1) }} saveFailed={saveFailed} onClose={onClose} onDismiss={onDismiss} />;
  if (loaded.steps.length < 2) return null;
  const shown = Math.min(index, loaded.steps.length - 1);
  return <GuideCard content={{ kind: 'step', language: loaded.language, steps: loaded.steps, index: shown, onStep: setIndex }} saveFailed={saveFailed} onClose={onClose} onDismiss={onDismiss} />;
}
