// The logos a cover shows: inline data URLs, else project files fetched for the export. A logo
// kept as a project file that cannot be had fails the export by name instead of printing a blank
// box; one that takes too long fails it after the limit.
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { fetchProjectFileDataUrl } from '../../storage/backup/inlineProjectFiles';

export const COVER_LOGO_LIMIT_MS = 30_000;

export interface CoverLogos {
  logoSrc: string | null;
  customerLogoSrc: string | null;
}

export class CoverLogoError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'CoverLogoError';
  }
}

const text = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);

export interface CoverLogoOptions {
  limitMs?: number;
  fetchFile?: (fileId: string) => Promise<string | null>;
}

export async function resolveCoverLogos(titleBlock: Partial<TitleBlock> | null | undefined, { limitMs = COVER_LOGO_LIMIT_MS, fetchFile = fetchProjectFileDataUrl }: CoverLogoOptions = {}): Promise<CoverLogos> {
  const one = async (dataUrl: unknown, fileId: unknown): Promise<{ src: string | null; missing: boolean }> => {
    const inline = text(dataUrl);
    if (inline) return { src: inline, missing: false };
    const id = text(fileId);
    if (!id) return { src: null, missing: false };
    const fetched = await fetchFile(id);
    return { src: fetched, missing: !fetched };
  };
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new CoverLogoError(translate("Timeout in attesa del caricamento dei loghi necessari all'esportazione PDF"))), limitMs);
  });
  try {
    const [logo, customer] = await Promise.race([Promise.all([one(titleBlock?.logoDataUrl, titleBlock?.logoFileId), one(titleBlock?.customerLogoDataUrl, titleBlock?.customerLogoFileId)]), limit]);
    const missing = [logo.missing ? translate('logo organizzazione') : null, customer.missing ? translate('logo cliente') : null].filter((m): m is string => !!m);
    if (missing.length > 0) throw new CoverLogoError(translate("Impossibile caricare {0} necessari all'esportazione PDF", [missing.join(translate(' e '))]));
    return { logoSrc: logo.src, customerLogoSrc: customer.src };
  } finally {
    clearTimeout(timer);
  }
}
