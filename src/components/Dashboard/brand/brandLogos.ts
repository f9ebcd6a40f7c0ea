// The page's logo client: the file service of the build settings, the signed-in session's token
// and the device's file cache.
import { supabase } from '../../../storage/cloud/client';
import { cloudSettings } from '../../../storage/cloud/settings';
import { getCachedFile, putCachedFile } from '../../../storage/fileCache';
import { createBrandAssets } from './brandAssets';

const pageBrandAssets = createBrandAssets({
  fileServiceUrl: cloudSettings().fileServiceUrl,
  accessToken: async () => (await supabase.auth.getSession()).data.session?.access_token ?? null,
  fetch: (input, init) => fetch(input, init),
  cache: { get: getCachedFile, put: (assetId, blob) => putCachedFile(assetId, blob, null) },
});

export const { brandFileRequest, uploadBrandLogo, loadBrandLogo } = pageBrandAssets;
