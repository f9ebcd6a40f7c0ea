// A logo's asset id as a picture the page can show: an object URL made from the image, released
// again when the id changes or the view goes away.
import { useEffect, useState } from 'react';
import type { BrandLogo } from './brandAssets';
import { loadBrandLogo } from './brandLogos';

export type BrandLogoState =
  | { status: 'none'; url: null }
  | { status: 'loading'; url: null }
  | { status: 'ready'; url: string }
  | { status: 'unavailable'; url: null };

const NONE: BrandLogoState = { status: 'none', url: null };
const LOADING: BrandLogoState = { status: 'loading', url: null };
const UNAVAILABLE: BrandLogoState = { status: 'unavailable', url: null };

export function useBrandLogoUrl(assetId: string | null | undefined, load: (assetId: string) => Promise<BrandLogo | null> = loadBrandLogo): BrandLogoState {
  const [state, setState] = useState<{ assetId: string | null; shown: BrandLogoState }>({ assetId: null, shown: NONE });

  useEffect(() => {
    if (!assetId) {
      setState({ assetId: null, shown: NONE });
      return;
    }
    let current = true;
    let url: string | null = null;
    setState({ assetId, shown: LOADING });
    void load(assetId).then((logo) => {
      // A load that finishes after the id changed or the view left makes no URL at all.
      if (!current) return;
      if (!logo) {
        setState({ assetId, shown: UNAVAILABLE });
        return;
      }
      url = URL.createObjectURL(logo.blob);
      setState({ assetId, shown: { status: 'ready', url } });
    });
    return () => {
      current = false;
      if (url) URL.revokeObjectURL(url);
    };
  }, [assetId, load]);

  if (!assetId) return NONE;
  // Until the effect has run for a new id, the previous id's picture must not show.
  return state.assetId === assetId ? state.shown : LOADING;
}
